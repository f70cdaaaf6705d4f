#pragma once

#include <functional>

// Crash tests: a forked child runs the code under test and is ended, as a
// kill ends it, at a point the test chooses (a step hook calling
// endAsKilled()), without unwinding or flushing anything.
namespace KilledChild {

// Ends the calling child process at once, as killed.
[[noreturn]] void endAsKilled();

// Runs arm() and then body() in a forked child (exceptions of body are
// swallowed) and waits for it. Returns whether the child ended through
// endAsKilled(); a child that did not exit normally fails the test.
bool run(const std::function<void()>& arm, const std::function<void()>& body);

} // namespace KilledChild
