#pragma once

#include "common/Result.h"

#include <QString>

// Naming of every per-owner file: folder + owner name + suffix, by plain
// concatenation. A name that could leave the folder or name no ordinary
// file is refused before anything is read, written, tested or deleted.
namespace OwnerRecord {

enum class NameProblem {
    None,
    Empty,
    Separator,  // "/" or "\"
    Colon,      // ":"
    ParentStep, // a ".." step
    Control,    // CR, LF, NUL or another control character
    TooLong,    // the longest suffix would make a file name over 255 bytes
};

NameProblem checkName(const QString& owner);
inline bool isSafeName(const QString& owner) {
    return checkName(owner) == NameProblem::None;
}

// The longest suffix any per-owner file uses.
QString longestSuffix();

// folder + owner + suffix; fails for an unsafe owner name.
Result<QString> path(const QString& folder, const QString& owner, const QString& suffix);
// The same in DataFolder.
Result<QString> dataPath(const QString& owner, const QString& suffix);
// "<owner>_Majitel.maj" in DocumentsFolder.
Result<QString> ownerListPath(const QString& owner);
// dataPath for reading: "" when the name cannot be a file name, as nothing
// can be stored under it (a write says why).
QString storedPath(const QString& owner, const QString& suffix);

inline const char* ownerListSuffix() {
    return "_Majitel.maj";
}

} // namespace OwnerRecord
