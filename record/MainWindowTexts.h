#pragma once

#include "common/TextTable.h"

#include <QString>

class LanguageFile;
class QWidget;

// The main window's texts: every caption and hint of section FormHlavni,
// the caption texts of FormHlavniCaption and the message texts of Dialogs,
// each with its Czech default.
namespace MainWindowTexts {

TextTable table();
// The two first-use texts, read at the window's creation only.
TextTable creationTable();
// Keys the window adds to Dialogs beyond the original set.
inline constexpr const char* OwnerNameNotUsable = "OwnerNameNotUsable";
inline constexpr const char* OwnerFilesNotDeleted = "OwnerFilesNotDeleted";
inline constexpr const char* DeleteAllIncomplete = "DeleteAllIncomplete";
inline constexpr const char* OverwriteStoredOwner = "OverwriteStoredOwner";
inline constexpr const char* OverwriteStoredOwnerTitle = "OverwriteStoredOwnerTitle";
inline constexpr const char* OwnerChangedOnDisk = "OwnerChangedOnDisk";
inline constexpr const char* OwnerChangedOnDiskTitle = "OwnerChangedOnDiskTitle";

// The translation pass: sets every caption and hint under window from the
// file and replaces the held texts of FormHlavniCaption and Dialogs and the
// printed list's texts. A window that still holds its form's texts (made and
// not translated since) has the Czech captions and no hints: of its captions
// only those that differ from the Czech ones are set.
void translate(QWidget* window, const LanguageFile& file, bool holdsFormTexts = false);

// Whether the latest pass ran over window from the language file at path
// and completed: the window then still holds every text a pass from that
// file would set, and the held texts are still the ones it loaded. Any other
// window's pass, or a pass that failed, makes this false.
bool isTranslated(const QWidget* window, const QString& path);

// A held text (FormHlavniCaption or Dialogs) as the latest pass loaded it;
// empty before the window was first shown. The texts belong to the module
// and live for the whole run.
QString text(const QString& key);

// The printed list's texts (ExportTexts::table()) as the latest pass read
// them; empty before the window was first shown.
const QHash<QString, QString>& exportTexts();

// Reads one text of the creation table from the file.
QString creationText(const LanguageFile& file, const QString& key);

} // namespace MainWindowTexts
