// Writing the report: the old file survives a write that fails midway, and the text is
// written in the locale's 8-bit encoding. No QApplication here: the batch run writes
// reports without one.

#include "analysis/report_file.h"

#include "tests/gis/test_data.h"

#include <QTextCodec>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tavimo::analysis {
namespace {

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

std::vector<std::string> filesIn(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Lets no process write files larger than limit bytes while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a too-large write then just fails
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit lower = m_old;
        lower.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lower);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST(WriteReportFile, ReplacesAnExistingFile)
{
    gis::testing::ScratchFolder folder;
    const std::string path = folder.file("report.txt");
    std::ofstream(path) << "an older and longer report\r\n";
    WriteReportFile(path, "[Criteria & LayerSource (clsfd.)]\r\n");
    EXPECT_EQ(readFile(path), "[Criteria & LayerSource (clsfd.)]\r\n");
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"report.txt"});
}

TEST(WriteReportFile, AWriteThatFailsMidwayLeavesTheOldFileIntact)
{
    gis::testing::ScratchFolder folder;
    const std::string path = folder.file("report.txt");
    std::ofstream(path) << "the old report\r\n";
    const std::string large(64 * 1024, 'x');
    {
        FileSizeLimit limit(4096);
        try {
            WriteReportFile(path, large);
            ADD_FAILURE() << "the write did not fail";
        } catch (const std::runtime_error& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind("Cannot write the report file " + path + ": ", 0), 0u)
                << failure.what();
        }
    }
    EXPECT_EQ(readFile(path), "the old report\r\n");
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"report.txt"});
}

TEST(WriteReportFile, UsesTheLocalesEncoding)
{
    gis::testing::ScratchFolder folder;
    const std::string path = folder.file("report.txt");
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    WriteReportFile(path, "H\xC3\xB6he\tdem\r\n"); // "Höhe" in UTF-8
    QTextCodec::setCodecForLocale(nullptr);
    EXPECT_EQ(readFile(path), "H\xF6he\tdem\r\n");
}

} // namespace
} // namespace tavimo::analysis
