#pragma once

#include <functional>

namespace tavimo::ui {

// Runs one event handler to its end. A failure the handler does not catch itself ends it
// with a message box showing the failure's description under the component's title, as an
// unhandled error in an event handler always did: no failure ever escapes into the
// toolkit's event loop, and the dialog stays as the failure left it.
void runHandler(const std::function<void()>& handler);

// handler wrapped for connecting to a signal.
template <typename F>
auto handler(F handler)
{
    return [handler](auto&&...) { runHandler(handler); };
}

} // namespace tavimo::ui
