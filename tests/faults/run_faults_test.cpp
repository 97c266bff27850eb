// `tavimo run` under faults of the disk and of its inputs: each ends with a message that
// says what went wrong, leaves no half-written file, touches none of the user's files, and
// a second run after the fault is mended succeeds.

#include "tests/faults/fault_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace tavimo::faults {
namespace {

namespace fs = std::filesystem;

// The user's own files in the output folder, which no run may touch.
void putUsersFiles(const Study& study)
{
    writeText(study.out("notes.txt"), "site visit on Monday\n");
    writeText(study.out("older_result.tif"), "not ours to touch");
}

// Needs a study whose analysis has the default output names and on which putUsersFiles has run, as
// it looks for all three outputs and for notes.txt. The empty err also rules out warnings.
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
        // The inner scope ends the read-only state before the second run, which has to write into
        // the same folder.
        ReadOnlyFolder readOnly(study.path("out"));
        if (!readOnly.available()) {
            GTEST_SKIP() << "no way to make a folder read-only here";
        }
        const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()});
        // In these tests status 2 goes with a problem found in the analysis or its inputs, named
        // by its field, and status 1 with a run that failed or was interrupted on the way.
        EXPECT_EQ(run.status, 2);
        // rfind with position 0 matches only at the start of the text, so this checks a prefix.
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
        // ... so the engine adds it when the folder's disk has no room left, naming the user's
        // folder, never the staging folder inside it.
        EXPECT_NE(run.err.find("(the disk holding " + study.path("out").string() +
                               " is full: free some space there, or choose another folder)"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find(".part"), std::string::npos) << run.err;
    }
    EXPECT_TRUE(run.err.ends_with("Nothing was written.\n")) << run.err;

    putUsersFiles(study);
    expectSecondRunSucceeds(study);
}

// GDAL reports a failed write of an output at the tile, at the commit of a GeoPackage or
// only when the file closes (the tiles it kept in its cache): wherever it does, the run fails,
// names the user's file (never a staging file) and leaves nothing. A file-size limit makes
// every write beyond 64 KiB fail, as a full disk would.
TEST(RunFaults, AFailedWriteOfAnyOutputFailsTheRunAndNamesTheUsersFile)
{
    struct Row {
        const char* what;
        int size;                 // of the study's criteria, in cells a side
        std::string analysisTail; // added to the analysis file's last object
        bool calc;
        std::string named; // what the message names, below the study folder
        std::string says;
    };
    const std::vector<Row> rows = {
        {"the result of calc", 300, "", true, "out/calc.tif", "the output file "},
        {"a distance criterion's prepared raster", 300, "", false, "analysis.json",
         "GDAL could not write its prepared raster ("},
        {"the candidate sites", 40, R"(, "sites": {"file": "out/sites.gpkg", "above": 1})", false, "out/sites.gpkg",
         "candidate sites to "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Study study(row.size, row.size);
        if (std::string(row.what).find("distance") != std::string::npos) {
            gis::testing::writeGeoJson(study.path("river.geojson").string(),
                                       {R"({"type": "LineString", "coordinates": [[110, 190], [900, 150]]})"});
            std::string analysis = contents(study.analysis());
            const std::string land = R"({"descriptor": "c1", "raster": "land.tif"})";
            analysis.replace(
                analysis.find(land), land.size(),
                R"({"descriptor": "c1", "distance": {"features": "river.geojson"}, )"
                R"("standardise": {"fuzzy": {"shape": "linear", "falling": [0, 3000]}, "range": [1, 250]}})");
            writeText(study.analysis(), analysis);
        }
        if (!row.analysisTail.empty()) {
            std::string analysis = contents(study.analysis());
            analysis.pop_back();
            writeText(study.analysis(), analysis + row.analysisTail + "}");
        }
        putUsersFiles(study);
        const FolderSnapshot before = snapshot(study.path("out"));
        ProgramOptions options;
        options.fileSizeLimit = 64 * 1024;
        const ProgramRun run = row.calc ? runTavimo({"calc", "--output", study.out("calc.tif").string(), "[R0] + [R1]",
                                                     "R0=" + study.path("slope.tif").string(),
                                                     "R1=" + study.path("land.tif").string()},
                                                    options)
                                        : runTavimo({"run", "--quiet", study.analysis()}, options);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.signal, 0);
        EXPECT_NE(run.err.find(row.says), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(study.path(row.named).string()), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(".part"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(".tavimo-criteria-"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(snapshot(study.path("out")), before);
    }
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
        // The bytes are kept in memory so that the same raster can be put back after the run.
        const std::string original = contents(study.path("land.tif"));
        row.corrupt(study.path("land.tif"));

        const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()});
        EXPECT_EQ(run.status, 2);
        // Criteria are counted from 0 and land.tif is the second in the default analysis, hence
        // criteria[1].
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
    // Tiles of 256 cells: the engine writes several before the run is done.
    Study study(600, 600);
    fs::create_directories(study.path("reports"));
    study.writeAnalysis("out/result.tif", "reports/result.txt", "out/result.png");
    putUsersFiles(study);
    const FolderSnapshot before = snapshot(study.path("out"));

    ProgramOptions options;
    // Once the engine writes, the run has checked the folder and staged the report there.
    options.stopAt = "first block written";
    options.atStage = [&](int) {
        EXPECT_TRUE(hasStagedFile(study.path("reports")));
        fs::remove_all(study.path("reports"));
    };
    const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()}, options);
    ASSERT_TRUE(run.stoppedAtStage) << run.err;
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

// The outputs are staged in the folder as it was opened: renamed or removed during the run,
// the results would land under a path the user does not know while the run printed the old
// one. The run fails instead, says what happened to the folder, and places nothing.
TEST(RunFaults, AnOutputFolderRenamedOrRemovedDuringTheRunFailsItWithoutPlacingAnything)
{
    struct Row {
        const char* what;
        bool removed;
        bool calc;
    };
    for (const Row& row : {Row{"renamed", false, false}, Row{"removed", true, false},
                           Row{"renamed under calc", false, true}, Row{"removed under calc", true, true}}) {
        SCOPED_TRACE(row.what);
        Study study;
        study.writeAnalysis();
        putUsersFiles(study);
        const FolderSnapshot before = snapshot(study.path("out"));
        const fs::path moved = study.path("moved");

        ProgramOptions options;
        // Every output of a run is finished by then: earlier, a file written by its path would
        // fail to reach the staging folder anyway. calc's one result is written through the file
        // GDAL holds open.
        options.stopAt = row.calc ? "first block written" : "outputs written";
        options.atStage = [&](int) {
            if (row.removed) {
                fs::remove_all(study.path("out"));
            } else {
                fs::rename(study.path("out"), moved);
            }
        };
        const ProgramRun run = row.calc ? runTavimo({"calc", "--output", study.out("calc.tif").string(), "[R0] + [R1]",
                                                     "R0=" + study.path("slope.tif").string(),
                                                     "R1=" + study.path("land.tif").string()},
                                                    options)
                                        : runTavimo({"run", "--quiet", study.analysis()}, options);
        ASSERT_TRUE(run.stoppedAtStage) << run.err;
        EXPECT_EQ(run.status, 1) << run.err;
        const std::string happened = row.removed ? "removed" : "renamed or moved to " + moved.string();
        EXPECT_EQ(run.err.rfind(std::string(row.calc ? "tavimo calc: " : "tavimo run: ") + "The output folder " +
                                    study.path("out").string() + " was " + happened +
                                    " while the result was written, so the output file " + study.out("").string(),
                                0),
                  0u)
            << run.err;
        EXPECT_NE(run.err.find(" could not be placed; run again with an output folder that stays where it is."),
                  std::string::npos)
            << run.err;
        // calc has one output: the sentence about it is the whole message.
        EXPECT_TRUE(run.err.ends_with(row.calc ? "stays where it is.\n" : "Nothing was written.\n")) << run.err;
        EXPECT_FALSE(fs::exists(study.path("out")));
        if (!row.removed) {
            EXPECT_EQ(snapshot(moved), before); // neither a result nor a staging folder
        }
    }
}

// A folder moved after the first output was placed and before the next: the next is not
// placed, and the first is taken back from the folder where it went, never from whatever now
// stands at the folder's old path (here a new folder of the user's holding files of the
// outputs' names).
TEST(RunFaults, AnOutputFolderMovedBetweenTwoOutputsTakesTheFirstBackFromWhereItWent)
{
    Study study;
    study.writeAnalysis();
    putUsersFiles(study);
    const FolderSnapshot before = snapshot(study.path("out"));
    const fs::path moved = study.path("moved");
    FolderSnapshot newFolder;

    ProgramOptions options;
    options.stopAt = "first output placed";
    options.atStage = [&](int) {
        fs::rename(study.path("out"), moved);
        fs::create_directories(study.path("out"));
        for (const char* name : {"result.tif", "result.txt", "result.png"}) {
            writeText(study.out(name), std::string("the user's new ") + name);
        }
        newFolder = snapshot(study.path("out"));
    };
    const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()}, options);
    ASSERT_TRUE(run.stoppedAtStage) << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("tavimo run: The output folder " + study.path("out").string() +
                                " was renamed or moved to " + moved.string(),
                            0),
              0u)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("Nothing was written.\n")) << run.err;
    EXPECT_EQ(snapshot(study.path("out")), newFolder);
    EXPECT_EQ(snapshot(moved), before); // neither an output nor a staging folder
}

// The class map's class names are written once every output is in place: should that fail,
// the message says so, and not also that nothing was written.
TEST(RunFaults, AClassMapThatCannotBeNamedSaysEveryOutputWasWritten)
{
    Study study;
    study.writeAnalysis();
    std::string analysis = contents(study.analysis());
    analysis.pop_back();
    writeText(study.analysis(),
              analysis + R"(, "classes": {"method": "quantile", "count": 3, "raster": "out/classes.tif"}})");
    ProgramOptions options;
    options.stopAt = "outputs written";
    options.atStage = [&](int) {
        // The finished class map, spoilt in its staging folder: GDAL cannot open it once placed.
        for (const auto& entry : fs::directory_iterator(study.path("out"))) {
            if (entry.path().filename().string().starts_with(".classes.tif.")) {
                writeText(entry.path() / "classes.tif", "no raster any more");
            }
        }
    };
    const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()}, options);
    ASSERT_TRUE(run.stoppedAtStage) << run.err;
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("tavimo run: Naming the classes of " + study.out("classes.tif").string(), 0), 0u)
        << run.err;
    EXPECT_TRUE(run.err.ends_with(" Every output was written; only the names of that map's classes are missing.\n"))
        << run.err;
    EXPECT_EQ(run.err.find("Nothing was written"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::exists(study.out("result.tif")));
    EXPECT_TRUE(fs::exists(study.out("result.txt")));
}

TEST(RunFaults, AnInterruptOrAHangupDuringTheRunCancelsItAndLeavesNothing)
{
    // Signalled as soon as the first output is staged, or once the engine writes.
    const struct {
        int signal;
        const char* stage;
    } rows[] = {
        {SIGINT, "output staged"},       {SIGINT, "first block written"},  {SIGTERM, "first block written"},
        {SIGHUP, "first block written"}, {SIGQUIT, "first block written"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(strsignal(row.signal)) + ", " + row.stage);
        Study study(600, 600);
        putUsersFiles(study);
        const FolderSnapshot before = snapshot(study.path("out"));
        ProgramOptions options;
        options.stopAt = row.stage;
        options.atStage = [&](int pid) {
            // The stage is what its name says.
            EXPECT_TRUE(std::string(row.stage) == "output staged" ? hasStagedFile(study.path("out"))
                                                                  : hasWrittenStagedFile(study.path("out")));
            kill(pid, row.signal);
        };
        const ProgramRun run = runTavimo({"run", "--quiet", study.analysis()}, options);
        ASSERT_TRUE(run.stoppedAtStage) << run.err;
        EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "tavimo run: Interrupted. Nothing was written.\n");
        EXPECT_EQ(snapshot(study.path("out")), before);
        expectSecondRunSucceeds(study);
    }
}

// The copy pass of `calc --cog` once ignored the signal: the result was put in place and
// the run ended with 0. It stops there as in the pass before it.
TEST(RunFaults, AnInterruptDuringTheCloudOptimisedCopyCancelsCalc)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(strsignal(signal));
        Study study(600, 600);
        putUsersFiles(study);
        const FolderSnapshot before = snapshot(study.path("out"));
        std::chrono::steady_clock::time_point sent;
        ProgramOptions options;
        options.stopAt = "cloud-optimised copy under way";
        options.atStage = [&](int pid) {
            sent = std::chrono::steady_clock::now();
            kill(pid, signal);
        };
        const ProgramRun run = runTavimo({"calc", "--cog", "--output", study.out("cog.tif").string(), "[R0] + [R1]",
                                          "R0=" + study.path("slope.tif").string(),
                                          "R1=" + study.path("land.tif").string()},
                                         options);
        const auto took = std::chrono::steady_clock::now() - sent;
        ASSERT_NE(sent, std::chrono::steady_clock::time_point{}) << "the copy pass was never reached; " << run.err;
        EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
        EXPECT_EQ(run.status, 1) << run.out;
        EXPECT_EQ(run.err, "tavimo calc: The map algebra was cancelled; no output was written.\n");
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(snapshot(study.path("out")), before);
        // Generous for a loaded machine; before, the copy ran to its end.
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(took).count(), 5000);
    }
}

// A disk that fills during the copy pass: the TIFF library's "_tiffWriteProc:No space left
// on device" was all the message said, in calc --cog and in a run whose output is
// cloud-optimised alike.
TEST(RunFaults, ADiskThatFillsDuringTheCloudOptimisedCopySaysSoAndNamesTheFile)
{
    for (const bool calc : {true, false}) {
        SCOPED_TRACE(calc ? "calc" : "run");
        Study study(300, 300);
        if (!calc) {
            study.writeAnalysis("out/cog.tif", "", "");
            std::string analysis = contents(study.analysis());
            analysis.insert(analysis.find("\"output\": {") + std::string("\"output\": {").size(), "\"cog\": true, ");
            writeText(study.analysis(), analysis);
        }
        const fs::path filler = study.path("out/filler");
        ProgramRun run;
        FolderSnapshot before;
        {
            SmallDisk disk(study.path("out"), 4 * 1024 * 1024);
            if (!disk.mounted()) {
                GTEST_SKIP() << "no small disk can be mounted here";
            }
            putUsersFiles(study);
            before = snapshot(study.path("out"));
            ProgramOptions options;
            options.stopAt = "cloud-optimised copy under way";
            options.atStage = [&](int) {
                std::ofstream fill(filler, std::ios::binary);
                const std::string block(64 * 1024, 'x');
                while (fill.write(block.data(), static_cast<std::streamsize>(block.size())) && fill.flush()) {}
            };
            run = calc ? runTavimo({"calc", "--cog", "--output", study.out("cog.tif").string(), "[R0] + [R1]",
                                    "R0=" + study.path("slope.tif").string(), "R1=" + study.path("land.tif").string()},
                                   options)
                       : runTavimo({"run", "--quiet", study.analysis()}, options);
            fs::remove(filler);
            EXPECT_EQ(snapshot(study.path("out")), before);
        }
        ASSERT_TRUE(run.stoppedAtStage) << run.err;
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.rfind(std::string(calc ? "tavimo calc: " : "tavimo run: ") +
                                    "The disk is full: the cloud-optimised output file " +
                                    study.out("cog.tif").string() +
                                    " could not be written; free some space on the disk holding " +
                                    study.path("out").string() + ", or choose another folder.",
                                0),
                  0u)
            << run.err;
        EXPECT_EQ(run.err.find("_tiffWriteProc"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

// A sensitivity block of very many samples on one thread takes minutes, in the sampling (20
// criteria) or in the exceedance pass (2 criteria whose samples put every cell on both sides
// of the threshold, in combinations that seldom repeat, so that each cell counts all 100000
// samples: seconds a tile). A signal in either must end the run within a second, with nothing
// left behind; the bound allows for a loaded machine.
TEST(RunFaults, AnInterruptDuringALongSensitivityRunCancelsItWithinSeconds)
{
    struct Row {
        std::string stage;
        std::vector<std::string> criteria;
        std::string outputs;
    };
    std::vector<std::string> twenty;
    for (int i = 0; i < 20; ++i) {
        twenty.push_back(i % 2 ? "land.tif" : "slope.tif");
    }
    const Row rows[] = {
        {"weights being sampled", twenty, R"("deviation": "out/sd.tif"})"},
        {"exceedance map being computed",
         {"slope.tif", "near.tif"},
         R"("exceedance": "out/share.tif"}, "threshold": 3000)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        Study study(1500, 1500);
        gis::testing::Grid near;
        near.type = GDT_Int16;
        near.width = 1500;
        near.height = 1500;
        near.noData = -9999;
        for (std::size_t i = 0; i < 1500 * 1500; ++i) {
            // Results of a quarter to a half of this: 3000 lies between for every sample. The
            // values scrambled, so that the pairs with slope's do not repeat in a period.
            const auto scrambled = static_cast<std::uint32_t>(i * 2654435761U) >> 7;
            near.cells.push_back(static_cast<double>(6500 + scrambled % 5000));
        }
        gis::testing::writeGeoTiff(study.path("near.tif").string(), near);
        putUsersFiles(study);
        const auto n = static_cast<int>(row.criteria.size());
        std::ostringstream analysis;
        analysis << R"({"criteria": [)";
        for (int i = 0; i < n; ++i) {
            analysis << (i ? ", " : "") << R"({"descriptor": "c)" << i << R"(", "raster": ")"
                     << row.criteria[static_cast<std::size_t>(i)] << R"("})";
        }
        analysis << R"(], "judgements": {"pairs": [)";
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                analysis << (i + j > 1 ? ", " : "") << R"({"row": "c)" << i << R"(", "col": "c)" << j
                         << R"(", "value": )" << 1 + (i * 7 + j) % 5 << "}";
            }
        }
        analysis << R"(]}, "output": {"raster": "out/result.tif"},)"
                 << R"( "sensitivity": {"samples": 100000, "outputs": {)" << row.outputs << "}}";
        writeText(study.path("analysis.json"), analysis.str());
        const FolderSnapshot before = snapshot(study.path("out"));
        std::chrono::steady_clock::time_point signalled;
        ProgramOptions options;
        options.stopAt = row.stage;
        options.atStage = [&signalled](int pid) {
            // Delivered as the program goes on from the stage, into its long loop.
            kill(pid, SIGINT);
            signalled = std::chrono::steady_clock::now();
        };
        const ProgramRun run = runTavimo({"run", "--threads", "1", study.analysis()}, options);
        ASSERT_TRUE(run.stoppedAtStage) << run.err;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
        EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal;
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_TRUE(run.err.ends_with("tavimo run: Interrupted. Nothing was written.\n")) << run.err;
        EXPECT_LT(seconds, 4.0) << "the run went on after the signal";
        EXPECT_EQ(snapshot(study.path("out")), before);
    }
}

TEST(RunFaults, TheNextRunRemovesWhatAKilledRunLeftAndSaysSo)
{
    Study study(600, 600);
    putUsersFiles(study);
    ProgramOptions options;
    options.stopAt = "first block written";
    options.atStage = [](int pid) { kill(pid, SIGKILL); };
    const ProgramRun killed = runTavimo({"run", "--quiet", study.analysis()}, options);
    ASSERT_TRUE(killed.stoppedAtStage) << killed.err;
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

// The hidden folders of prepared criteria in the output folder, by path.
std::vector<std::string> preparedCriteriaFolders(const Study& study)
{
    std::vector<std::string> folders;
    for (const auto& entry : fs::directory_iterator(study.path("out"))) {
        if (entry.path().filename().string().starts_with(".tavimo-criteria-")) {
            folders.push_back(entry.path().string());
        }
    }
    return folders;
}

TEST(RunFaults, TheNextRunRemovesTheCriteriaFolderOfAKilledRunButNeverALiveOnes)
{
    Study study(60, 60);
    putUsersFiles(study);
    // land.tif warped onto the study grid: a criterion that is prepared before the pass.
    writeText(study.analysis(),
              R"({"criteria": [{"descriptor": "slope", "raster": "slope.tif"},
                               {"descriptor": "land", "raster": "land.tif", "resample": "nearest"}],
                  "judgements": {"pairs": [{"row": "slope", "col": "land", "value": 3}]},
                  "output": {"raster": "out/result.tif"}})");
    std::vector<std::string> live;
    ProgramRun meanwhile;
    ProgramOptions options;
    options.stopAt = "criteria being prepared";
    options.atStage = [&](int pid) {
        // The stopped run is alive and holds its folder: a run beside it must leave it.
        live = preparedCriteriaFolders(study);
        meanwhile = runTavimo({"run", "--quiet", study.analysis()});
        kill(pid, SIGKILL);
    };
    const ProgramRun killed = runTavimo({"run", "--quiet", study.analysis()}, options);
    ASSERT_TRUE(killed.stoppedAtStage) << killed.err;
    ASSERT_EQ(killed.signal, SIGKILL);
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(meanwhile.status, 0) << meanwhile.err;
    EXPECT_EQ(meanwhile.err.find("removed"), std::string::npos) << meanwhile.err;
    ASSERT_EQ(preparedCriteriaFolders(study), live) << "the killed run's folder is left until the next run";

    const ProgramRun again = runTavimo({"run", "--quiet", "--overwrite", study.analysis()});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find("tavimo run: removed " + live.front() + ", left behind by an interrupted run\n"),
              std::string::npos)
        << again.err;
    EXPECT_TRUE(preparedCriteriaFolders(study).empty());
    EXPECT_EQ(contents(study.out("notes.txt")), "site visit on Monday\n");
}

} // namespace
} // namespace tavimo::faults
