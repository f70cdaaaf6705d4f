#pragma once

#include <QString>

class QPushButton;
class QWidget;

// What an owner detail window uses of the main window: the owner key, the
// editing state, its button's weight and the address memo's redraw. Each is
// read afresh at every use; without a main window there is no owner.
namespace OwnerDetailLink {

// The text of the main window's MemoMajitel, exactly as typed.
QString ownerText();
// Whether MemoMajitel is enabled: the window opens for editing.
bool ownerEditable();

// DataFolder + owner + suffix; throws AppError for an unusable owner name.
QString ownerFilePath(const QString& owner, const QString& suffix);
QString ownerFilePath(const QString& suffix); // of ownerText()
// Whether that file exists; an unusable owner name has no files.
bool ownerFileExists(const QString& owner, const QString& suffix);
bool ownerFileExists(const QString& suffix); // of ownerText()

// Sets a button of the main window bold or regular.
void setButtonBold(QPushButton* button, bool bold);

// Switches the scroll bars of the main window's MemoAdresaFirmy off and
// back to vertical, which recreates and redraws that memo.
void redrawAddressMemo();

// The window font of the detail windows: Tahoma 8 pt.
void applyWindowFont(QWidget* window);

} // namespace OwnerDetailLink
