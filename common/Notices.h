#pragma once

#include <QString>

// Warnings raised below the windows (a file refused for its size) reach the
// user through one sink; the window layer installs the one that shows a
// message box. Without a sink they go to the log.
namespace Notices {

using Sink = void (*)(const QString& title, const QString& text);

// Returns the sink it replaces.
Sink setSink(Sink sink);
void warn(const QString& title, const QString& text);

} // namespace Notices
