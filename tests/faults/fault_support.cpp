/*
 * Lets a test spoil the surroundings of a run and then examine what the run left behind. A study
 * supplies the input, a forked child runs the program with its output sent to scratch files, and
 * snapshots of a folder show what changed. The child can be held stopped while the test's callback
 * interferes. Conditions set on the test's own process or file system last as long as the object
 * that set them, whose destructor undoes them, so it must stay in scope while they are needed.
 */
#include "tests/faults/fault_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tavimo::faults {

namespace fs = std::filesystem;

// Keys are paths relative to the folder with forward slashes, such as out/result.tif, so snapshots
// taken at two moments can be compared as maps. Anything but a regular file gets a fixed marker,
// which makes a new empty folder show up as a difference too.
FolderSnapshot snapshot(const fs::path& folder)
{
    FolderSnapshot files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        files[name] = entry.is_regular_file() ? contents(entry.path()) : std::string("<folder>");
    }
    return files;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

ProgramRun runTavimo(const std::vector<std::string>& args, const ProgramOptions& options)
{
    // Files rather than pipes take the output, so a child that writes much cannot block on a full
    // pipe while this process waits for it.
    gis::testing::ScratchFolder streams;
    const std::string outFile = streams.file("out");
    const std::string errFile = streams.file("err");
    const bool stopping = !options.stopAt.empty();
    std::vector<std::string> argv{stopping ? TAVIMO_STOPPING_PROGRAM : TAVIMO_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (auto& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    // Made before the fork: the child may only call what is safe after one.
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        environment.emplace_back(*variable);
    }
    if (stopping) {
        environment.push_back("TAVIMO_TEST_STOP_AT=" + options.stopAt);
    }
    std::vector<char*> environmentPointers;
    for (auto& variable : environment) {
        environmentPointers.push_back(variable.data());
    }
    environmentPointers.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    }
    if (child == 0) {
        const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
            // _exit() skips the exit handlers and stream buffers copied from the test process. The
            // child uses status 127 when it could not be set up or the program could not be
            // started.
            _exit(127);
        }
        if (options.fileSizeLimit) {
            // Ignored, so a write beyond the limit fails with EFBIG like one on a full disk
            // rather than killing the program.
            std::signal(SIGXFSZ, SIG_IGN);
            // Lowering the hard limit too keeps an unprivileged program from raising it again. The
            // limit also covers the files that take its output.
            const rlimit limit{static_cast<rlim_t>(*options.fileSizeLimit),
                               static_cast<rlim_t>(*options.fileSizeLimit)};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(127);
            }
        }
        execve(pointers[0], pointers.data(), environmentPointers.data());
        _exit(127);
    }

    ProgramRun run;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, stopping ? WUNTRACED : 0);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("waitpid: ") + std::strerror(errno));
        }
        if (!WIFSTOPPED(status)) {
            break;
        }
        if (!run.stoppedAtStage) {
            run.stoppedAtStage = true;
            try {
                if (options.atStage) {
                    options.atStage(child);
                }
            } catch (...) {
                // No stopped program left behind by a failed test.
                kill(child, SIGKILL);
                waitpid(child, &status, 0);
                throw;
            }
        }
        // Later stops are simply continued. If atStage killed the child, this signal does nothing
        // and the next waitpid() reports the end: SIGKILL gives signal 9 while status stays -1.
        kill(child, SIGCONT);
    }
    if (WIFEXITED(status)) {
        run.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
    }
    run.out = contents(outFile);
    run.err = contents(errFile);
    return run;
}

// Mounting needs privileges; when it fails, mounted() is false and the folder stays an ordinary
// one. tmpfs counts in whole pages, so 5000 bytes become 8192 with pages of 4096.
SmallDisk::SmallDisk(fs::path folder, long bytes) : m_folder(std::move(folder))
{
    const std::string size = "size=" + std::to_string(bytes);
    m_mounted = mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
}

SmallDisk::~SmallDisk()
{
    if (m_mounted) {
        // Detaches at once even if a file there is still open, where a plain unmount would fail as
        // busy.
        umount2(m_folder.c_str(), MNT_DETACH);
    }
}

// Lowers only the soft limit, so the destructor may raise it again without privileges. It holds
// for the whole process and for programs started meanwhile.
FileSizeLimit::FileSizeLimit(std::optional<long> bytes)
{
    if (!bytes) {
        return;
    }
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_previous = limit.rlim_cur;
    // Ignored before the limit drops, and restored after it rises again, so no write in between
    // can kill the test.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(*bytes);
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_set) {
        return;
    }
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_previous);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_previousHandler);
}

Study::Study(int width, int height)
{
    gis::testing::Grid slope;
    slope.type = GDT_Byte;
    slope.width = width;
    slope.height = height;
    slope.noData = 0;
    gis::testing::Grid land = slope;
    land.type = GDT_Int16;
    land.noData = -9999;
    const std::size_t cells = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Slope stays within 1 to 250 and misses its no-data 0; land stays within 0 to 29999, which
    // fits Int16 and misses -9999. Cell 1 gets 1 + 7919 % 250 = 170 and 104729 % 30000 = 14729.
    for (std::size_t i = 0; i < cells; ++i) {
        // Values that do not repeat in short runs, so the result does not compress away.
        slope.cells.push_back(static_cast<double>(1 + (i * 7919) % 250));
        land.cells.push_back(static_cast<double>((i * 104729) % 30000));
    }
    gis::testing::writeGeoTiff(path("slope.tif").string(), slope);
    gis::testing::writeGeoTiff(path("land.tif").string(), land);
    fs::create_directories(path("out"));
    writeAnalysis();
}

// An empty report or quicklook leaves its key out. Each pair gets the judgement 3 once, with the
// earlier criterion as the row: three criteria give c0-c1, c0-c2 and c1-c2.
std::string Study::writeAnalysis(const std::string& raster, const std::string& report, const std::string& quicklook,
                                 const std::vector<std::string>& criteria) const
{
    std::ostringstream text;
    text << "{\"criteria\": [";
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        text << (i ? ", " : "") << "{\"descriptor\": \"c" << i << "\", \"raster\": \"" << criteria[i] << "\"}";
    }
    text << "], \"judgements\": {\"pairs\": [";
    const char* separator = "";
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        for (std::size_t j = i + 1; j < criteria.size(); ++j) {
            text << separator << "{\"row\": \"c" << i << "\", \"col\": \"c" << j << "\", \"value\": 3}";
            separator = ", ";
        }
    }
    text << "]}, \"output\": {\"raster\": \"" << raster << "\"";
    if (!report.empty()) {
        text << ", \"report\": \"" << report << "\"";
    }
    if (!quicklook.empty()) {
        text << ", \"quicklook\": \"" << quicklook << "\"";
    }
    text << "}}";
    writeText(path("analysis.json"), text.str());
    return analysis();
}

bool hasStagedFile(const fs::path& folder)
{
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() == ".part") {
            return true;
        }
    }
    return false;
}

// A staged entry here is a folder ending in .part, and a non-empty file at any depth in it counts.
// False may also mean that something vanished during the search.
bool hasWrittenStagedFile(const fs::path& folder)
{
    // The run works on these files meanwhile: every step may find one gone.
    std::error_code error;
    for (fs::directory_iterator staging(folder, error), end; !error && staging != end; staging.increment(error)) {
        if (staging->path().extension() != ".part" || !staging->is_directory(error)) {
            continue;
        }
        std::error_code inner;
        for (fs::recursive_directory_iterator entry(staging->path(), inner), last; !inner && entry != last;
             entry.increment(inner)) {
            // file_size() returns the largest value on failure, which is above 0, so the error is
            // checked last.
            if (entry->is_regular_file(inner) && entry->file_size(inner) > 0 && !inner) {
                return true;
            }
        }
    }
    return false;
}

LoopbackListener::LoopbackListener() : m_count(std::make_shared<std::atomic<int>>(0))
{
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(m_socket, 16) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(m_stop, O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("cannot listen on 127.0.0.1: ") + std::strerror(errno));
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([socket = m_socket, stop = m_stop[0], count = m_count] {
        for (;;) {
            pollfd waiting[2] = {{socket, POLLIN, 0}, {stop, POLLIN, 0}};
            if (::poll(waiting, 2, -1) < 0 && errno != EINTR) {
                return;
            }
            if (waiting[1].revents != 0) {
                return;
            }
            if (waiting[0].revents != 0) {
                const int peer = ::accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
                if (peer >= 0) {
                    ++*count;
                    ::close(peer);
                }
            }
        }
    });
}

LoopbackListener::~LoopbackListener()
{
    if (m_thread.joinable()) {
        // The byte wakes the thread from its endless poll(). It must have ended before the
        // descriptors close, or it could poll a number already reused for something else.
        const char stop = 1;
        [[maybe_unused]] const auto written = ::write(m_stop[1], &stop, 1);
        m_thread.join();
    }
    for (const int descriptor : {m_socket, m_stop[0], m_stop[1]}) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }
}

std::string LoopbackListener::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/" + path;
}

int LoopbackListener::connections(std::chrono::milliseconds settle) const
{
    // A connection may still wait in the queue for the thread to accept it, so the pause comes
    // before the read.
    std::this_thread::sleep_for(settle);
    return m_count->load();
}

} // namespace tavimo::faults
