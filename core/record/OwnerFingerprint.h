#pragma once

#include "common/FileDigest.h"
#include "common/Result.h"

#include <QByteArray>
#include <QString>

// What the owner's stored fields look like on disk: a digest of the
// owner-list file and every field file (present or not, and their bytes).
// Taken when an owner is loaded or saved and compared before the next
// save, so a change made meanwhile by another running copy of the program
// is noticed instead of silently written back. Detail files are left out:
// the detail windows write them while the owner is open.
namespace OwnerFingerprint {

// Fails for an unsafe owner name.
Result<QByteArray> take(const QString& owner);

// The fingerprint with the files it was taken from: a record read from
// these files is exactly what the fingerprint describes.
struct Taken {
    QByteArray digest;
    QList<FileDigest::FileRead> files;
};
Result<Taken> takeWithFiles(const QString& owner);

} // namespace OwnerFingerprint
