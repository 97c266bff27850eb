#pragma once

// Named moments of a run at which a test can hold the program: "output staged" (an output's
// staging folder is in place), "criteria being prepared" (the folder of the prepared criteria
// is in place), "first block written" (the engine has put cells in a staged file), "outputs
// written" (every output of a run is finished in its staging folder, none moved into place
// yet), "first output placed" (the first of a run's several outputs is in place, the others not
// yet), "cloud-optimised copy under way" (GDAL's COG driver has begun its copy), "weights
// being sampled" (a sensitivity run is about to draw its weight samples) and "exceedance map
// being computed" (the first tile of an exceedance map is under way). The fault tests run a
// build of the program of their own that installs a hook stopping it there
// (tests/faults/stopping_program.cpp), so that their signal or their
// vanished folder arrives at that moment rather than whenever a poll happens to see it.
// The installed programs never install a hook: a stage then costs one atomic load.

namespace tavimo::files {

using StageHook = void (*)(const char* stage);

// Installs the hook before any run starts; nullptr removes it.
void setStageHook(StageHook hook);

// Called where the named stage is reached; the hook, when there is one, decides what to do.
void stageReached(const char* stage);

} // namespace tavimo::files
