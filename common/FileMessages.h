#pragma once

#include "common/Failure.h"
#include "common/TextTable.h"

#include <QString>

// The failures of stored files, each told in the current language when
// shown: the message names the file and says that what it held is still
// there; the failure keeps the file and the system error met.
namespace FileMessages {

// A write that did not reach the file (a full disk, a folder in its place):
// the file keeps what it held.
Failure notWritten(const QString& path);
// The same by the error the write met: a folder or file that may not be
// written (EACCES, EPERM, EROFS) is told from a full disk (ENOSPC, EDQUOT)
// and any other failure, which keep the text above.
Failure notWritten(const QString& path, int error);
// A file that is there but could not be read is not written over.
Failure notReadNotWritten(const QString& path);
// A window that could not read its file opens without storing changes.
Failure notReadViewOnly(const QString& path);
// A file that should have been deleted is still there.
Failure notDeleted(const QString& path);
// A file or folder that a removal could not take away, whatever the
// system error met (kept in the failure): the text above.
Failure notRemoved(const QString& path, int error);
// A deletion that could not start because the list of what it deletes
// could not be written: a refused folder keeps the text above; anything
// else says that deleting needs a little free space.
Failure notDeleted(const QString& path, int error);
// The question before a window writes over its files that changed on disk
// since it read them (another running copy of the program wrote them).
QString changedOnDisk();
QString changedOnDiskTitle();

// Every text above, for the language files.
TextTable texts();

} // namespace FileMessages
