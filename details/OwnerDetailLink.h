#pragma once

#include <QString>

class QWidget;

// What the owner detail windows share: the paths of the owner's files, for
// the owner the window was opened for, and the window font.
namespace OwnerDetailLink {

// DataFolder + owner + suffix; throws AppError for an unusable owner name.
QString ownerFilePath(const QString& owner, const QString& suffix);
// Whether that file exists; an unusable owner name has no files.
bool ownerFileExists(const QString& owner, const QString& suffix);

// The window font of the detail windows: Tahoma 8 pt.
void applyWindowFont(QWidget* window);

} // namespace OwnerDetailLink
