#pragma once

// The one instance of a dialog, kept in its slot of the analysis state.

#include "state/dialog_slots.h"
#include "ui/form.h"

#include <memory>

namespace tavimo::ui {

// The instance in slot, created on first use.
template <typename T>
T& formInstance(std::unique_ptr<state::DialogInstance>& slot)
{
    if (!slot) {
        slot = std::make_unique<T>();
    }
    return dynamic_cast<T&>(*slot);
}

// The instance in slot if there is one; creates nothing.
inline Form* existingForm(const std::unique_ptr<state::DialogInstance>& slot)
{
    return dynamic_cast<Form*>(slot.get());
}

} // namespace tavimo::ui
