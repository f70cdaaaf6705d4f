/*
 * Fingerprints an owner's record by reading each table row's file in row order, the owner list
 * through ownerListPath and the rest through dataPath, then digesting that list; take keeps only
 * the digest.
 */
#include "core/OwnerFingerprint.h"

#include "common/OwnerRecord.h"
#include "core/OwnerFields.h"

namespace OwnerFingerprint {

QByteArray take(const QString& owner) {
    return takeWithFiles(owner).digest;
}

Taken takeWithFiles(const QString& owner) {
    Taken taken;
    for (const OwnerField& field : OwnerFields::fields())
        taken.files.append(FileDigest::read(field.kind == FieldKind::OwnerList
                                                ? OwnerRecord::ownerListPath(owner)
                                                : OwnerRecord::dataPath(owner, field.suffixText())));
    taken.digest = FileDigest::of(taken.files);
    return taken;
}

} // namespace OwnerFingerprint
