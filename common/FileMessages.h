#pragma once

#include "common/Failure.h"
#include "common/TextTable.h"

#include <QString>
#include <QStringList>

// The failures of stored files, each told in the current language when
// shown: the message names the file and says that what it held is still
// there; the failure keeps the file and the system error met, whose cause
// the message then tells, once, in ErrorCause's words.
namespace FileMessages {

// The kinds of failure below.
inline constexpr FailureKind NotWritten{"FileNotWritten"};
inline constexpr FailureKind NotReadNotWritten{"FileNotReadNotWritten"};
inline constexpr FailureKind NotReadViewOnly{"FileNotReadViewOnly"};
inline constexpr FailureKind NotDeleted{"FileNotDeleted"};
inline constexpr FailureKind NotDeletedNoSpace{"FileNotDeletedNoSpace"};
inline constexpr FailureKind FolderNotDeleted{"FolderNotDeleted"};
inline constexpr FailureKind FolderNotMade{"FolderNotMade"};
inline constexpr FailureKind SaveRecordUnusable{"SaveRecordUnusable"};

// A write that did not reach the file; the file keeps what it held. The
// cause of the error met stands in the text; a write that failed without
// the system saying why says so, and that the disk may be full.
Failure notWritten(const QString& path, int error);
Failure notWritten(const QString& path);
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
// written) it adds that deleting needs a little room.
Failure notDeleted(const QString& path, int error);
// A folder that should have been deleted is still there (a folder mounted
// on it: EBUSY).
Failure folderNotDeleted(const QString& folder, int error);

// The program's own record of an interrupted change (its journal or list,
// args' first value) cannot be used: kind's text takes what is wrong with
// it after args. A symbolic link, a folder or another non-file at its name
// is named as such (never followed); else the cause of the system error met
// reading it; else it is damaged.
Failure recordUnusable(TextTable table, FailureKind kind, QStringList args, int error);
// The same for the record of an interrupted save (its journal or an
// earlier version's list of renames), which the program keeps with the
// files beside it.
Failure saveRecordUnusable(const QString& record, int error);

// The question before a window writes over its files that changed on disk
// since it read them (another running copy of the program wrote them).
QString changedOnDisk();
QString changedOnDiskTitle();

// Every text above, for the language files.
TextTable texts();

} // namespace FileMessages
