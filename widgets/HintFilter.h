#pragma once

// Application-wide hints: while off, one event filter on the application
// swallows every tool-tip event.
namespace Hints {
void setEnabled(bool enabled);
bool enabled();
} // namespace Hints
