#pragma once

#include "common/TextTable.h"

#include <QString>

// What a system error (errno) met by a file operation means to the user:
// the cause they can act on, in the current language. Failure::message()
// adds it to every message of a failure that carries a system error.
namespace ErrorCause {

enum class Cause {
    None,           // no system error
    NoSpace,        // ENOSPC
    QuotaUsed,      // EDQUOT
    NoPermission,   // EACCES, EPERM
    ReadOnlyDisk,   // EROFS
    FolderInPlace,  // EISDIR: a folder where a file must be
    FileInPlace,    // ENOTDIR: a file (not a folder) on the way
    Missing,        // ENOENT
    NameTaken,      // EEXIST
    FolderNotEmpty, // ENOTEMPTY
    SymbolicLink,   // ELOOP: a link that is not followed
    NotAFile,       // ENXIO: a device, pipe or socket
    NameTooLong,    // ENAMETOOLONG
    TooLarge,       // EFBIG: more than the disk takes in one file
    InUse,          // EBUSY, ETXTBSY
    DiskFault,      // EIO
    Other,          // told in the system's own words
};

Cause of(int error);

// The cause as part of a sentence ("there is not enough free space on the
// disk"); the system's own text for an error without a cause of its own;
// "" for none.
QString text(int error);
// The cause as a sentence of its own ("Reason: ..."), for a message that
// has no place for it; "" for none.
QString sentence(int error);

// Every text above, for the language files.
TextTable texts();

} // namespace ErrorCause
