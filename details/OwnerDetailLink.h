#pragma once

#include "common/Result.h"

#include <QString>

class MemoText;
class QWidget;

// What the owner detail windows share: the paths of the owner's files, for
// the owner the window was opened for, and the window font.
namespace OwnerDetailLink {

// DataFolder + owner + suffix; an unusable owner name is refused.
Result<QString> ownerFilePath(const QString& owner, const QString& suffix);
// Whether that file exists; an unusable owner name has no files.
bool ownerFileExists(const QString& owner, const QString& suffix);
// That memo file's text into the memo; no file leaves the memo as it is.
// Fails for a file that is there but cannot be read.
Status loadMemo(MemoText* memo, const QString& owner, const QString& suffix);

// The window font of the detail windows: Tahoma 8 pt.
void applyWindowFont(QWidget* window);

} // namespace OwnerDetailLink
