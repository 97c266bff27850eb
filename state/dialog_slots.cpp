/*
 * Defines each thread's own set of dialog slots, empty at first.
 */
#include "state/dialog_slots.h"

namespace tavimo::state {

thread_local DialogSlots dialogInstances;

} // namespace tavimo::state
