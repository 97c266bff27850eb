// Linked into the fault tests' own build of the tavimo program, never into the installed
// one: the first time the run reaches the stage named in TAVIMO_TEST_STOP_AT, the whole
// process stops (SIGSTOP). The test, waiting for that stop, signals the program or breaks
// its folders at a known moment, then lets it go on with SIGCONT.

#include "files/stage_hook.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool> stopped{false};

void stopAtNamedStage(const char* stage)
{
    static const char* const wanted = std::getenv("TAVIMO_TEST_STOP_AT");
    if (wanted && std::strcmp(stage, wanted) == 0 && !stopped.exchange(true)) {
        std::raise(SIGSTOP);
    }
}

[[maybe_unused]] const bool kInstalled = (tavimo::files::setStageHook(&stopAtNamedStage), true);

} // namespace
