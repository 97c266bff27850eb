#pragma once

// What the fault-injection tests share: a study folder with criteria rasters and an
// analysis file, the tavimo program run as a child process (with a file-size limit, and
// held at a named stage of its run), folders made read-only or small, and a snapshot
// of a folder's files to prove that a failure touched none of them.

#include "tests/faults/read_only_folder.h"
#include "tests/gis/test_data.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tavimo::faults {

// Every file below a folder with its bytes, hidden ones included.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot snapshot(const std::filesystem::path& folder);

std::string contents(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

struct ProgramRun {
    int status = -1; // exit status; -1 when it ended by a signal
    int signal = 0;
    bool stoppedAtStage = false; // it reached ProgramOptions::stopAt
    std::string out;
    std::string err;
};

struct ProgramOptions {
    std::optional<long> fileSizeLimit; // RLIMIT_FSIZE in bytes, SIGXFSZ ignored
    // A stage of files/stage_hook.h ("output staged", "first block written"): the tests'
    // own build of the program stops there the first time, atStage is called with its
    // process id (to signal it, or to break a folder), and then the program goes on.
    std::string stopAt;
    std::function<void(int pid)> atStage;
};

// Runs the tavimo program built beside the tests with args (with stopAt, the same program
// built with the stopping hook).
ProgramRun runTavimo(const std::vector<std::string>& args, const ProgramOptions& options = {});

// A tmpfs of a few kilobytes mounted on an empty folder, where mounting is allowed.
class SmallDisk {
public:
    SmallDisk(std::filesystem::path folder, long bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
};

// A lower RLIMIT_FSIZE on this process for the length of a test, with SIGXFSZ ignored so a
// write beyond it fails with EFBIG; nothing when bytes is empty.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::optional<long> bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    bool m_set = false;
    unsigned long m_previous = 0;
    void (*m_previousHandler)(int) = nullptr;
};

// A study folder: criteria rasters slope.tif and land.tif of width x height cells,
// an output folder out/, and analysis.json naming them with report and quicklook.
class Study {
public:
    explicit Study(int width = 40, int height = 30);

    const std::filesystem::path& folder() const { return m_scratch.path(); }
    std::filesystem::path path(const std::string& name) const { return m_scratch.path() / name; }
    std::filesystem::path out(const std::string& name) const { return m_scratch.path() / "out" / name; }

    // Rewrites analysis.json; raster, report and quicklook are as the file writes them.
    std::string writeAnalysis(const std::string& raster = "out/result.tif",
                              const std::string& report = "out/result.txt",
                              const std::string& quicklook = "out/result.png",
                              const std::vector<std::string>& criteria = {"slope.tif", "land.tif"}) const;

    std::string analysis() const { return path("analysis.json").string(); }

private:
    gis::testing::ScratchFolder m_scratch;
};

// A TCP listener on 127.0.0.1 (a free port) that counts the connections made to it while it
// lives and closes each at once. Only the loopback interface: nothing leaves the machine.
class LoopbackListener {
public:
    LoopbackListener();
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    // Connections so far, after waiting up to `settle` for late ones.
    int connections(std::chrono::milliseconds settle = std::chrono::milliseconds(200)) const;

private:
    int m_socket = -1;
    int m_port = 0;
    int m_stop[2] = {-1, -1};
    std::shared_ptr<std::atomic<int>> m_count;
    std::thread m_thread;
};

// True once a file whose name ends in ".part" (a staged output) lies in folder.
bool hasStagedFile(const std::filesystem::path& folder);
// A staged output of a run in folder already holds data.
bool hasWrittenStagedFile(const std::filesystem::path& folder);

} // namespace tavimo::faults
