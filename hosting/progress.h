#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tavimo::hosting {

// Shows how far a piece of long work (the map algebra) has come. The work calls it on
// the thread that started it, so a host may drive a modal progress dialog from it.
class ProgressMonitor {
public:
    virtual ~ProgressMonitor() = default;

    // fractionDone runs from 0 to 1. Returning false asks the work to stop; the work then
    // fails (HostError) and leaves nothing behind.
    virtual bool report(double fractionDone) = 0;
};

// Makes the monitor of one piece of work, titled for the user; the monitor lives while
// the work runs and is destroyed when it ends, however it ends. May return null: no
// progress is shown.
using ProgressMonitorFactory = std::function<std::unique_ptr<ProgressMonitor>(const std::string& title)>;

} // namespace tavimo::hosting
