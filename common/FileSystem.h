#pragma once

#include <QString>

// Deletes a folder (or file) with everything in it, permanently and without
// questions. Symbolic links are removed, never followed. A path that is
// empty or relative is refused. True when nothing is left at the path.
bool DeleteFolderTree(const QString& path);
