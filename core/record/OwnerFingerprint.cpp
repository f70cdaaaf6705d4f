/*
 * Reads the owner-list file and each field file in table order and digests the reads together.
 * take keeps only the digest, while takeWithFiles also returns the reads, so a record built from
 * them matches the fingerprint.
 */
#include "core/record/OwnerFingerprint.h"

#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"

namespace OwnerFingerprint {

Result<QByteArray> take(const QString& owner) {
    const Result<Taken> taken = takeWithFiles(owner);
    if (!taken)
        return taken.failure();
    return taken->digest;
}

Result<Taken> takeWithFiles(const QString& owner) {
    // The name is checked once; every field file is this prefix and its suffix.
    const Result<QString> prefix = OwnerRecord::dataPath(owner, QString());
    if (!prefix)
        return prefix.failure();
    const QString ownerList = *OwnerRecord::ownerListPath(owner);
    Taken taken;
    // The owner-list row's file lies in DocumentsFolder, so it takes ownerList instead of the
    // prefix plus its suffix.
    for (const OwnerField& field : OwnerFields::fields())
        taken.files.append(FileDigest::read(
            field.kind == FieldKind::OwnerList ? ownerList : *prefix + QLatin1String(field.suffix)));
    taken.digest = FileDigest::of(taken.files);
    return taken;
}

} // namespace OwnerFingerprint
