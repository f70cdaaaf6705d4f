#pragma once

#include "core/OwnerListInput.h"

class QWidget;

// Gathers the printed owner list's input from the main window's controls,
// the owner's record files and the program user's contact files.
namespace OwnerListSources {

// The texts of the controls OwnerListValues names, found under root by
// objectName, and the DHCP box. A control that is missing reads as "".
void readControls(const QWidget* root, OwnerListInput& input);
// The owner's files in DataFolder: which of them exist, the notes with the
// IncludeNotes setting, the accounts and the main administrator password,
// and the four contact files. Throws AppError for an unsafe owner name or
// a file that exists but cannot be read.
void readFiles(const QString& owner, OwnerListInput& input);
// Both, for the owner named in the window's MemoMajitel.
OwnerListInput gather(const QWidget* mainWindow);

} // namespace OwnerListSources
