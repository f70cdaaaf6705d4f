#pragma once

#include <QString>
#include <optional>

class QWidget;

// What the detail windows share: the owner key in the main window's
// MemoMajitel (read afresh at every file access), the per-owner text files
// they keep, the bold state of the buttons that open them and the redraw of
// the main window's address memo after they close.
namespace OwnerDetails {

// The text of MemoMajitel exactly as typed; "" without a main window.
QString ownerText();
// Whether MemoMajitel itself is enabled: editing rather than viewing.
bool ownerEditable();

// DataFolder + owner + suffix; throws AppError for an unsafe owner name.
QString filePath(const QString& suffix);
// Whether the owner's file is a file; false under an unsafe owner name.
bool fileExists(const QString& suffix);

// The text of the owner's file for a memo ("\n" between lines; any CR LF,
// lone CR or lone LF breaks a line); nullopt when there is no file. A file
// that is there but cannot be read throws AppError.
std::optional<QString> loadMemoText(const QString& suffix);
// Writes a memo's text with CR LF between lines and none after the last;
// throws AppError when it cannot.
void storeMemoText(const QString& suffix, const QString& memoText);
// Removes the owner's file; the result is not reported.
void removeFile(const QString& suffix);

// Creates DataFolder when it is missing; a failure shows only later, when
// a file in it cannot be written.
void ensureDataFolder();

// Bold, or no style at all.
void setBoldStyle(QWidget* widget, bool bold);

// Switches the scroll bars of the main window's MemoAdresaFirmy off and
// back to vertical, which redraws it; text and final setting unchanged.
void redrawAddressMemo();

} // namespace OwnerDetails
