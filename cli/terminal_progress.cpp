/*
 * Draws a percentage bar in place and turns signals into a flag that the work polls. A ProgressBar
 * keeps its own last percentage, while the flag is one for the whole process: each new
 * InterruptAsCancel clears it, even if another is alive.
 */
#include "cli/terminal_progress.h"

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <iostream>
#include <ostream>
#include <string>

namespace tavimo::cli {
namespace {

std::atomic<bool> g_interrupted{false};

extern "C" void onInterrupt(int)
{
    g_interrupted = true;
}

constexpr int kBarWidth = 40; // characters between the brackets

} // namespace

std::ostream* progressTerminal(std::ostream& err)
{
    return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1 ? &err : nullptr;
}

void ProgressBar::show(double fraction)
{
    if (m_terminal == nullptr) {
        return;
    }
    const int percent = static_cast<int>(fraction * 100);
    // Redraws only when the whole percentage changes; m_shown starts at -1, so 0 % is drawn too.
    if (percent == m_shown) {
        return;
    }
    m_shown = percent;
    // fraction must lie from 0 to 1, as both lengths are cast to unsigned: 0.25 gives 10 marks and
    // 30 blanks.
    const int filled = percent * kBarWidth / 100;
    std::string line = "\r[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "] ";
    line += std::string(percent < 10 ? 2 : percent < 100 ? 1 : 0, ' ') + std::to_string(percent) + "%";
    *m_terminal << line << std::flush;
}

void ProgressBar::finish()
{
    if (m_terminal != nullptr && m_shown >= 0) {
        *m_terminal << "\r" << std::string(kBarWidth + 8, ' ') << "\r" << std::flush;
    }
    m_shown = -1;
}

InterruptAsCancel::InterruptAsCancel()
{
    // Cleared before the handlers go in, so that a signal arriving during the loop is kept.
    g_interrupted = false;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        m_previous[i] = std::signal(kSignals[i], onInterrupt);
        // A signal the caller ignores stays ignored: under nohup a hangup must not stop the work.
        if (m_previous[i] == SIG_IGN) {
            std::signal(kSignals[i], SIG_IGN);
        }
    }
}

InterruptAsCancel::~InterruptAsCancel()
{
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        std::signal(kSignals[i], m_previous[i]);
    }
}

bool InterruptAsCancel::interrupted()
{
    return g_interrupted;
}

} // namespace tavimo::cli
