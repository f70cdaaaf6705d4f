#pragma once

#include "common/Failure.h"
#include "common/TextTable.h"

#include <QString>

// The failures of stored files, each told in the current language when
// shown: the message names the file and says that what it held is still
// there; the failure keeps the file and the system error met, whose cause
// the message then tells (ErrorCause).
namespace FileMessages {

// The kinds of failure below.
inline constexpr FailureKind NotWritten{"FileNotWritten"};
inline constexpr FailureKind NotWritable{"FileNotWritable"};
inline constexpr FailureKind NotWrittenBecause{"FileNotWrittenBecause"};
inline constexpr FailureKind NotReadNotWritten{"FileNotReadNotWritten"};
inline constexpr FailureKind NotReadViewOnly{"FileNotReadViewOnly"};
inline constexpr FailureKind NotDeleted{"FileNotDeleted"};
inline constexpr FailureKind NotDeletedNoSpace{"FileNotDeletedNoSpace"};
inline constexpr FailureKind FolderNotMade{"FolderNotMade"};

// A write that did not reach the file, for a reason not known: the file
// keeps what it held; the disk may be full.
Failure notWritten(const QString& path);
// The same by the error the write met: a full disk (ENOSPC, EDQUOT, or no
// error known) and a folder or file that may not be written (EACCES, EPERM,
// EROFS) each keep a text of their own, which the cause follows; any other
// error is told by its cause alone (a folder in the file's place ...).
Failure notWritten(const QString& path, int error);
// A file that is there but could not be read is not written over.
Failure notReadNotWritten(const QString& path);
// A window that could not read its file opens without storing changes.
Failure notReadViewOnly(const QString& path);
// A folder the program needs cannot be made; the cause of the error met
// (a file in its place: ENOTDIR) follows as a sentence.
Failure folderNotMade(const QString& folder, int error);
// A file that should have been deleted is still there.
Failure notDeleted(const QString& path);
// The same by the error met, whose cause the message tells; on a full disk
// (ENOSPC, EDQUOT: the list of what a deletion deletes could not be
// written) it says that deleting needs a little free space.
Failure notDeleted(const QString& path, int error);
// The question before a window writes over its files that changed on disk
// since it read them (another running copy of the program wrote them).
QString changedOnDisk();
QString changedOnDiskTitle();

// Every text above, for the language files.
TextTable texts();

} // namespace FileMessages
