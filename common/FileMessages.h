#pragma once

#include "common/TextTable.h"

#include <QString>

// The messages about stored files that fail, in the current language.
// Each names the file and says that what it held is still there.
namespace FileMessages {

// A write that did not reach the file (a full disk, a folder in its place):
// the file keeps what it held.
QString notWritten(const QString& path);
// The same by the error the write met: a folder or file that may not be
// written (EACCES, EPERM, EROFS) is told from a full disk (ENOSPC, EDQUOT)
// and any other failure, which keep the text above.
QString notWritten(const QString& path, int error);
// A file that is there but could not be read is not written over.
QString notReadNotWritten(const QString& path);
// A window that could not read its file opens without storing changes.
QString notReadViewOnly(const QString& path);
// A file that should have been deleted is still there.
QString notDeleted(const QString& path);
// A deletion that could not start because the list of what it deletes
// could not be written: a refused folder keeps the text above; anything
// else says that deleting needs a little free space.
QString notDeleted(const QString& path, int error);
// The question before a window writes over its files that changed on disk
// since it read them (another running copy of the program wrote them).
QString changedOnDisk();
QString changedOnDiskTitle();

// Every text above, for the language files.
TextTable texts();

} // namespace FileMessages
