#pragma once

#include <QString>
#include <optional>

// Deletes a folder (or file) with everything in it, permanently and without
// questions. Symbolic links are removed, never followed. A path that is
// empty or relative is refused. True when nothing is left at the path.
bool DeleteFolderTree(const QString& path);

// Whether the system has a usable internet connection.
bool IsInternetConnected();
// Tests fix the answer; std::nullopt asks the system again.
void setInternetConnectedOverride(std::optional<bool> connected);
