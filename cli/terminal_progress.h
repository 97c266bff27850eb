#pragma once

// Long work on a terminal: a progress bar redrawn in place on one line, and Ctrl-C (or
// termination) turned into a cancel that the work cleans up after.

#include <array>
#include <csignal>
#include <iosfwd>

namespace tavimo::cli {

// Where a subcommand draws its progress: err when it is the process's standard error and
// that is a terminal; null otherwise (a log file or a pipe gets no bar).
std::ostream* progressTerminal(std::ostream& err);

// "[#####               ]  25%" on one line, redrawn in place. Draws nothing without a
// terminal.
class ProgressBar {
public:
    explicit ProgressBar(std::ostream* terminal) : m_terminal(terminal) {}
    ~ProgressBar() { finish(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void show(double fraction);
    // Clears the bar's line, so that what is printed next starts on a clean line.
    void finish();

private:
    std::ostream* m_terminal;
    int m_shown = -1;
};

// While one lives, SIGINT, SIGTERM, SIGHUP (the terminal closed) and SIGQUIT no longer end
// the program: they set interrupted(), which the work polls to cancel itself, so that what
// was staged is removed.
class InterruptAsCancel {
public:
    InterruptAsCancel();
    ~InterruptAsCancel();
    InterruptAsCancel(const InterruptAsCancel&) = delete;
    InterruptAsCancel& operator=(const InterruptAsCancel&) = delete;

    static bool interrupted();

private:
    static constexpr std::array<int, 4> kSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};
    std::array<void (*)(int), 4> m_previous{};
};

} // namespace tavimo::cli
