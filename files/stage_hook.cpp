/*
 * Hands stage names to one process-wide callback; release and acquire let the calling thread see
 * what was written before installation.
 */
#include "files/stage_hook.h"

#include <atomic>

namespace tavimo::files {
namespace {

std::atomic<StageHook> installedHook{nullptr};

} // namespace

void setStageHook(StageHook hook)
{
    installedHook.store(hook, std::memory_order_release);
}

void stageReached(const char* stage)
{
    if (const StageHook hook = installedHook.load(std::memory_order_acquire)) {
        hook(stage);
    }
}

} // namespace tavimo::files
