#pragma once

// The one instance of each of the dialogs, kept in the analysis session
// (state/analysis_state.h). The state knows nothing of windows, so it
// holds each instance as an opaque owner; the dialogs' own layers create an instance the
// first time code refers to it (ui/form_instance.h) and view it as what it is. An instance
// lives as long as the thread that created it (or the library, whichever ends first);
// unloading a dialog destroys its window, never the instance.

#include <memory>

namespace tavimo::state {

class DialogInstance {
public:
    virtual ~DialogInstance() = default;
};

struct DialogSlots {
    std::unique_ptr<DialogInstance> frm_ahpCritDef;      // wizard step 1
    std::unique_ptr<DialogInstance> frm_ahpCritWeights;  // wizard step 2
    std::unique_ptr<DialogInstance> frm_ahpResults;      // results details
    std::unique_ptr<DialogInstance> frm_prefDescriptors; // preference scale
    std::unique_ptr<DialogInstance> frm_aboutExt;        // about
    std::unique_ptr<DialogInstance> frm_ahpConsistency;  // consistency guidance
    std::unique_ptr<DialogInstance> frm_ahpSensitivity;  // weight sensitivity
};

} // namespace tavimo::state
