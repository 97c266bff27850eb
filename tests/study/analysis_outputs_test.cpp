/*
 * Tests two guards on the result files of an analysis: the check of the output paths, and the
 * staging that keeps unfinished text away from its target. For the first, a small JSON analysis is
 * built round the paths under test, parsed and handed to checkOutputs, and the outcome is compared
 * as one string. For the second, a StagedFile is written through its path() and then committed or
 * dropped, after which the out folder is inspected. The fixture makes a fresh folder for each
 * test, so no test relies on files left by another.
 */
#include "study/analysis_file.h"
#include "study/analysis_outputs.h"
#include "files/staged_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace tavimo::study {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, just as an empty file does, so compare with
// non-empty text when the file has to exist.
std::string contents(const fs::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class AnalysisOutputs : public testing::Test {
protected:
    void SetUp() override
    {
        // The test's own name is part of the folder, so tests of this fixture running at the same
        // time in separate processes do not delete each other's files.
        m_folder = fs::path(testing::TempDir()) /
                   ("analysis_outputs_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before TearDown may have left; an old out/r.txt would
        // change the results.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "out");
        // Plain text is enough here, since the path matters and not the cells. The other input,
        // land.tif, is not created at all, and the accepted cases must pass without it.
        std::ofstream(m_folder / "slope.tif") << "cells";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // Both paths are pasted into the JSON unescaped, so they must not contain quotes or
    // backslashes. Relative ones are expected to resolve against m_folder: "missing/r.tif" is
    // reported as lying in m_folder / "missing".
    analysis::Analysis analysisWritingTo(const std::string& raster, const std::string& report = "out/r.txt")
    {
        return parseAnalysis(R"({"criteria": [{"descriptor": "slope", "raster": "slope.tif"},
                                              {"descriptor": "landuse", "raster": "land.tif"}],
                                 "judgements": {"pairs": []},
                                 "output": {"raster": ")" +
                                 raster + R"(", "report": ")" + report + R"("}})",
                             (m_folder / "a.json").string(), m_folder);
    }

    // As `tavimo run` asks: a refusal ends with the caller's way to replace an output.
    std::string refusal(const analysis::Analysis& analysis, bool overwrite)
    {
        // Acceptance becomes a string too, so one EXPECT_EQ covers both outcomes. An exception of
        // another type is not caught and fails the test.
        try {
            checkOutputs(analysis, {overwrite, "run with --overwrite"});
        } catch (const analysis::AnalysisError& error) {
            return error.what();
        }
        return "accepted";
    }

    fs::path m_folder;
};

TEST_F(AnalysisOutputs, AcceptsNewFilesInWritableFolders)
{
    EXPECT_EQ(refusal(analysisWritingTo("out/r.tif"), false), "accepted");
    EXPECT_TRUE(fs::is_empty(m_folder / "out")); // the folder test leaves nothing behind
}

TEST_F(AnalysisOutputs, RefusesOutputsThatCannotOrMustNotBeWritten)
{
    std::ofstream(m_folder / "out" / "old.tif") << "old result";
    fs::create_directory(m_folder / "out" / "folder.tif");
    // Opening a FIFO for writing normally blocks until a reader appears, so a check that simply
    // opened the output would hang on this row.
    ASSERT_EQ(::mkfifo((m_folder / "out" / "pipe.tif").c_str(), 0600), 0);
    // The link is expected to be followed to the device behind it, while the message still names
    // the link's own path.
    fs::create_symlink("/dev/null", m_folder / "out" / "null.tif");
    const std::string file = (m_folder / "a.json").string() + ": ";
    // Refused with --overwrite too, except where a row says otherwise.
    struct Row {
        std::string raster;
        std::string report;
        std::string message;
        // True by default, so a row that leaves it out shows a refusal that overwriting cannot
        // lift.
        bool overwrite = true;
    };
    // The rows also fix which reason wins: null.tif exists and overwrite is false, yet the message
    // is about the device and not about an existing file. "out/../out/r.tif" shows that paths are
    // compared by the file they lead to, not by their spelling.
    const Row rows[] = {
        {"missing/r.tif", "out/r.txt",
         file + "output.raster: the folder \"" + (m_folder / "missing").string() +
             "\" does not exist; create it or choose another path"},
        {"/proc/r.tif", "out/r.txt",
         file + "output.raster: the folder \"/proc\" cannot be written (No such file or directory); choose "
                "another path"},
        {"out/old.tif", "out/r.txt",
         file + "output.raster: \"" + (m_folder / "out" / "old.tif").string() +
             "\" exists already; choose another path or run with --overwrite to replace it",
         false},
        {"out/folder.tif", "out/r.txt",
         file + "output.raster: \"" + (m_folder / "out" / "folder.tif").string() + "\" is a folder; give a file name"},
        {"out/pipe.tif", "out/r.txt",
         file + "output.raster: \"" + (m_folder / "out" / "pipe.tif").string() +
             "\" is a FIFO (named pipe), not a regular file; an output never replaces it, choose another path"},
        {"out/r.tif", "out/null.tif",
         file + "output.report: \"" + (m_folder / "out" / "null.tif").string() +
             "\" is a device, not a regular file; an output never replaces it, choose another path",
         false},
        {"out/r.tif", "out/../out/r.tif",
         file + "output.report: is the same file as output.raster; give each output its own path"},
        {"slope.tif", "out/r.txt",
         file +
             "output.raster: is the raster of criteria[0].raster; an output never replaces an input, choose another path"},
        {"out/r.tif", "a.json", file + "output.report: is the analysis file itself; choose another path"},
        // A report in the raster's sidecar was lost when the raster's side file was written
        // or cleared, though "Wrote" was printed for it.
        {"out/cls.tif", "out/cls.tif.aux.xml",
         file + "output.report: is a side file of output.raster, which GDAL reads as part of that raster; give each "
                "output its own path"},
        {"out/r.tif", "out/../out/r.tif.ovr",
         file + "output.report: is a side file of output.raster, which GDAL reads as part of that raster; give each "
                "output its own path"},
        // A sidecar with no raster beside it: the user's own file, or a stale one that GDAL
        // would apply to the new result.
        {"out/stale.tif", "out/r.txt",
         file + "output.raster: \"" + (m_folder / "out" / "stale.tif.aux.xml").string() + "\" lies beside \"" +
             (m_folder / "out" / "stale.tif").string() +
             "\", and GDAL would read it as part of the new file; remove it, choose another path or run with "
             "--overwrite to replace it",
         false},
    };
    // The rows hold only text, so these files can be made after them, but they must be there
    // before the loop runs the checks.
    std::ofstream(m_folder / "out" / "stale.tif.aux.xml") << "<PAMDataset/>";
    std::ofstream(m_folder / "a.json") << "{}";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.raster + " " + row.report);
        EXPECT_EQ(refusal(analysisWritingTo(row.raster, row.report), row.overwrite), row.message);
    }
    // The same existing file is replaced on request, and so is a stale sidecar.
    EXPECT_EQ(refusal(analysisWritingTo("out/old.tif"), true), "accepted");
    EXPECT_EQ(refusal(analysisWritingTo("out/stale.tif"), true), "accepted");
}

TEST_F(AnalysisOutputs, StagedFileReachesItsTargetOnlyOnCommit)
{
    const auto target = m_folder / "out" / "r.txt";
    {
        // The inner scope destroys the staged file before the folder is counted below.
        files::StagedFile staged(target.string(), files::Existing::Refuse);
        // Two levels up from the staged file is the target's folder: the file sits in a subfolder
        // of its own inside out.
        EXPECT_EQ(fs::path(staged.path()).parent_path().parent_path(), target.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // commit.
        std::ofstream(staged.path()) << "written";
        EXPECT_FALSE(fs::exists(target));
        staged.commit();
    }
    EXPECT_EQ(contents(target), "written");
    // One entry means that the target is there and the staging subfolder is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "out"), fs::directory_iterator()), 1);
}

TEST_F(AnalysisOutputs, StagedFileDroppedOrRefusedLeavesNothingAndTouchesNoTarget)
{
    const auto target = m_folder / "out" / "r.txt";
    {
        // Leaves scope without a commit, so the destructor has to remove both the file and its
        // subfolder.
        files::StagedFile dropped(target.string(), files::Existing::Refuse);
        std::ofstream(dropped.path()) << "half";
    }
    EXPECT_TRUE(fs::is_empty(m_folder / "out"));

    // A file that appears at the target meanwhile is not replaced without overwrite.
    {
        files::StagedFile staged(target.string(), files::Existing::Refuse);
        std::ofstream(staged.path()) << "new";
        // Written after the constructor has run, so the refusal can come only from commit.
        std::ofstream(target) << "someone else's";
        try {
            staged.commit();
            FAIL() << "replaced";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "The output file " + target.string() +
                          " appeared while the result was written; it was left as it is: choose another name.");
        }
    }
    EXPECT_EQ(contents(target), "someone else's");
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "out"), fs::directory_iterator()), 1);

    {
        // The target still holds the text from the block above, so this commit really replaces a
        // file.
        files::StagedFile staged(target.string(), files::Existing::Replace);
        std::ofstream(staged.path()) << "new";
        staged.commit();
    }
    EXPECT_EQ(contents(target), "new");
}

} // namespace
} // namespace tavimo::study
