#pragma once

#include <functional>

namespace detect {

// Ends the utility: the event loop quits as soon as it runs (also when the
// end is asked for before it started). Tests replace the action.
namespace Termination {
void request();
bool requested();
// Forgets a request and sets the action (empty: the real one).
void reset(std::function<void()> action = {});
} // namespace Termination

} // namespace detect
