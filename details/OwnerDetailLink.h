#pragma once

#include <QString>

class QPushButton;
class QWidget;

// What an owner detail window uses of the main window: the editing state,
// its button's weight and the address memo's redraw, each read afresh at
// every use; and the paths of the owner's files, for the owner the window
// was opened for.
namespace OwnerDetailLink {

// Whether MemoMajitel is enabled: the window opens for editing.
bool ownerEditable();

// DataFolder + owner + suffix; throws AppError for an unusable owner name.
QString ownerFilePath(const QString& owner, const QString& suffix);
// Whether that file exists; an unusable owner name has no files.
bool ownerFileExists(const QString& owner, const QString& suffix);

// Sets a button of the main window bold or regular.
void setButtonBold(QPushButton* button, bool bold);

// Switches the scroll bars of the main window's MemoAdresaFirmy off and
// back to vertical, which recreates and redraws that memo.
void redrawAddressMemo();

// The window font of the detail windows: Tahoma 8 pt.
void applyWindowFont(QWidget* window);

} // namespace OwnerDetailLink
