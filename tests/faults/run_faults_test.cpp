// `tavimo run` under faults of the disk and of its inputs: each ends with a message that
// says what went wrong, leaves no half-written file, touches none of the user's files, and
// a second run after the fault is mended succeeds.

#include "tests/faults/fault_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace tavimo::faults {
namespace {

namespace fs = std::filesystem;

// The user's own files in the output folder, which no run may touch.
void putUsersFiles(const Study& study)
{
    writeText(study.out("notes.txt"), "site visit on Monday\n");
    writeText(study.out("older_result.tif"), "not ours to touch");
}

void expectSecondRunSucceeds(const Study& study)
{
    const ProgramRun again = runTavimo({"run", "--quiet", study.analysis()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.err, "");
    EXPECT_TRUE(fs::exists(study.out("result.tif")));
    EXPECT_TRUE(fs::exists(study.out("result.txt")));
    EXPECT_TRUE(fs::exists(study.out("result.png")));
    EXPECT_EQ(contents(study.out("notes.txt")), "site visit on Monday\n");
}

TEST(RunFaults, AReadOnlyOutputFolderIsRefusedBeforeAnyWork)
{
    Study study;
    putUsersFiles(study);
    const FolderSnapshot before = snapshot(study.path("out"));
    {
        ReadOnlyFolder readOnly(study.path("out"));
        if (!readOnly.available()) {
            GTEST_SKIP() << "no way to make a folder read-only here";
        }
        const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("tavimo run: " + study.analysis() + ": output.raster: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(study.path("out").string()), std::string::npos) << run.err;
        EXPECT_EQ(snapshot(study.path("out")), before);
    }
    expectSecondRunSucceeds(study);
}

TEST(RunFaults, AFullDiskFailsTheRunAndLeavesNothing)
{
    // 300 x 300 Float32 cells do not fit in 64 KiB, compressed or not.
    Study study(300, 300);
    ProgramRun run;
    FolderSnapshot before;
    bool diskFull = false;
    {
        SmallDisk disk(study.path("out"), 64 * 1024);
        diskFull = disk.mounted();
        putUsersFiles(study);
        before = snapshot(study.path("out"));
        ProgramOptions options;
        if (!disk.mounted()) {
            options.fileSizeLimit = 64 * 1024; // no tmpfs here: a file-size limit instead
        }
        run = runTavimo({"run", "--quiet", study.analysis()}, options);
        EXPECT_EQ(snapshot(study.path("out")), before);
    }
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.signal, 0);
    // GDAL's words for the failed write: the disk's own reason does not reach them. The result
    // is compressed, so the disk may fill at a tile or only when the file's directory is
    // written at the end.
    const bool atTile = run.err.rfind("tavimo run: Writing tile ", 0) == 0 &&
                        run.err.find("Write error") != std::string::npos;
    const bool atEnd = run.err.rfind("tavimo run: Finishing the output file ", 0) == 0 &&
                       run.err.find("IO error writing directory") != std::string::npos;
    EXPECT_TRUE(atTile || atEnd) << run.err;
    if (diskFull) {
        // ... so the engine adds it when the folder's disk has no room left.
        EXPECT_NE(run.err.find(" is full: free some space there, or choose another folder)"), std::string::npos)
            << run.err;
    }
    EXPECT_TRUE(run.err.ends_with("Nothing was written.\n")) << run.err;

    putUsersFiles(study);
    expectSecondRunSucceeds(study);
}

TEST(RunFaults, ACorruptCriterionRasterIsNamedAndNothingIsWritten)
{
    struct Row {
        const char* fault;
        std::function<void(const fs::path&)> corrupt;
    };
    const Row rows[] = {
        {"truncated inside its header", [](const fs::path& file) { fs::resize_file(file, 100); }},
        {"wrong magic",
         [](const fs::path& file) {
             std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
             stream.write("XY", 2);
         }},
        {"empty", [](const fs::path& file) { fs::resize_file(file, 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.fault);
        Study study;
        putUsersFiles(study);
        const FolderSnapshot before = snapshot(study.path("out"));
        const std::string original = contents(study.path("land.tif"));
        row.corrupt(study.path("land.tif"));

        const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("tavimo run: " + study.analysis() + ": criteria[1].raster: Cannot open the raster \"" +
                                    study.path("land.tif").string() + "\"",
                                0),
                  0u)
            << run.err;
        EXPECT_EQ(snapshot(study.path("out")), before);

        writeText(study.path("land.tif"), original);
        expectSecondRunSucceeds(study);
    }
}

TEST(RunFaults, AReportFolderThatVanishesDuringTheRunFailsItWithoutAnyOutput)
{
    Study study(1500, 1500);
    fs::create_directories(study.path("reports"));
    study.writeAnalysis("out/result.tif", "reports/result.txt", "out/result.png");
    putUsersFiles(study);
    const FolderSnapshot before = snapshot(study.path("out"));

    ProgramOptions options;
    options.whileRunning = [&](int) {
        // Once the report's own staged file is there, the run has checked the folder.
        if (!hasStagedFile(study.path("reports"))) {
            return false;
        }
        fs::remove_all(study.path("reports"));
        return true;
    };
    const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()}, options);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("tavimo run: Cannot write the report file " + study.path("reports").string() + "/", 0), 0u)
        << run.err;
    EXPECT_NE(run.err.find(": No such file or directory."), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("Nothing was written.\n")) << run.err;
    EXPECT_EQ(snapshot(study.path("out")), before);
    EXPECT_FALSE(fs::exists(study.path("reports")));

    fs::create_directories(study.path("reports"));
    const ProgramRun again = runTavimo({"run", "--quiet", study.analysis()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_TRUE(fs::exists(study.path("reports/result.txt")));
}

TEST(RunFaults, AnInterruptOrAHangupDuringTheRunCancelsItAndLeavesNothing)
{
    // Interrupted as soon as the first output is staged, or once the engine writes.
    const std::function<bool(const fs::path&)> staged = [](const fs::path& out) { return hasStagedFile(out); };
    const std::function<bool(const fs::path&)> writing = [](const fs::path& out) { return hasWrittenStagedFile(out); };
    const struct {
        int signal;
        const std::function<bool(const fs::path&)>* moment;
    } rows[] = {
        {SIGINT, &staged}, {SIGINT, &writing}, {SIGTERM, &writing}, {SIGHUP, &writing}, {SIGQUIT, &writing},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(strsignal(row.signal)) + (row.moment == &staged ? ", staged" : ", writing"));
        Study study(1500, 1500);
        putUsersFiles(study);
        const FolderSnapshot before = snapshot(study.path("out"));
        ProgramOptions options;
        options.whileRunning = [&](int pid) {
            if (!(*row.moment)(study.path("out"))) {
                return false;
            }
            kill(pid, row.signal);
            return true;
        };
        const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()}, options);
        EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "tavimo run: Interrupted. Nothing was written.\n");
        EXPECT_EQ(snapshot(study.path("out")), before);
        expectSecondRunSucceeds(study);
    }
}

// True once the COG driver's copy of a cloud-optimised result has begun: the staging
// folder holds the copy's file beside the engine's ".source.tif".
bool copyingCloudOptimised(const fs::path& folder)
{
    std::error_code error;
    for (fs::directory_iterator staging(folder, error), end; !error && staging != end; staging.increment(error)) {
        if (staging->path().extension() != ".part") {
            continue;
        }
        std::error_code inner;
        for (fs::directory_iterator entry(staging->path(), inner), last; !inner && entry != last;
             entry.increment(inner)) {
            const std::string name = entry->path().filename().string();
            if (name.size() > 4 && name.substr(name.size() - 4) == ".tif" &&
                name.find(".source.") == std::string::npos) {
                return true;
            }
        }
    }
    return false;
}

// The copy pass of `calc --cog` once ignored the signal: the result was put in place and
// the run ended with 0. It stops there as in the pass before it.
TEST(RunFaults, AnInterruptDuringTheCloudOptimisedCopyCancelsCalc)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        Study study(3000, 3000);
        putUsersFiles(study);
        const FolderSnapshot before = snapshot(study.path("out"));
        std::chrono::steady_clock::time_point sent;
        ProgramOptions options;
        options.whileRunning = [&](int pid) {
            if (!copyingCloudOptimised(study.path("out"))) {
                return false;
            }
            sent = std::chrono::steady_clock::now();
            kill(pid, signal);
            return true;
        };
        const ProgramRun run = runTavimo({"calc", "--cog", "--output", study.out("cog.tif").string(), "[R0] + [R1]",
                                          "R0=" + study.path("slope.tif").string(),
                                          "R1=" + study.path("land.tif").string()},
                                         options);
        const auto took = std::chrono::steady_clock::now() - sent;
        ASSERT_NE(sent, std::chrono::steady_clock::time_point{}) << "the copy pass was never seen; " << run.err;
        EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_EQ(run.err, "tavimo calc: The map algebra was cancelled; no output was written.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(snapshot(study.path("out")), before);
        // Generous for a loaded machine; before, the copy ran to its end.
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000);
    }
}

TEST(RunFaults, TheNextRunRemovesWhatAKilledRunLeftAndSaysSo)
{
    Study study(1500, 1500);
    putUsersFiles(study);
    ProgramOptions options;
    options.whileRunning = [&](int pid) {
        if (!hasWrittenStagedFile(study.path("out"))) {
            return false;
        }
        kill(pid, SIGKILL);
        return true;
    };
    const ProgramRun killed = runTavimo({"run", "--quiet", study.analysis()}, options);
    ASSERT_EQ(killed.signal, SIGKILL);
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(study.path("out"))) {
        if (entry.path().extension() == ".part") {
            left.push_back(entry.path().string());
        }
    }
    ASSERT_FALSE(left.empty());

    const ProgramRun again = runTavimo({"run", "--quiet", study.analysis()});
    EXPECT_EQ(again.status, 0) << again.err;
    for (const std::string& path : left) {
        EXPECT_NE(again.err.find("tavimo run: removed " + path + ", left behind by an interrupted run\n"),
                  std::string::npos)
            << again.err;
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(contents(study.out("notes.txt")), "site visit on Monday\n");
    EXPECT_TRUE(fs::exists(study.out("result.tif")));
}

} // namespace
} // namespace tavimo::faults
