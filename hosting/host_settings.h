#pragma once

#include "algebra/engine.h"
#include "hosting/progress.h"

#include <string>

namespace tavimo::hosting {

// The host's own settings that the objects of its factory consult when they are used
// (not when they are made), so that a setting changed later still applies.
struct HostSettings {
    // What an empty workspace path means; empty: defaultResultFolder().
    std::string resultFolder;
    // Null: long work shows no progress.
    ProgressMonitorFactory progressMonitors;
    // How map algebra results are stored (compression, overviews, COG); the engine's
    // defaults unless the host says otherwise.
    algebra::OutputFormat resultFormat;
};

} // namespace tavimo::hosting
