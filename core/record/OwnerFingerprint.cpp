#include "core/record/OwnerFingerprint.h"

#include "core/record/OwnerFields.h"
#include "core/record/OwnerRecord.h"

namespace OwnerFingerprint {

QByteArray take(const QString& owner) {
    return takeWithFiles(owner).digest;
}

Taken takeWithFiles(const QString& owner) {
    // The name is checked once; every field file is this prefix and its suffix.
    const QString prefix = OwnerRecord::dataPath(owner, QString());
    Taken taken;
    for (const OwnerField& field : OwnerFields::fields())
        taken.files.append(FileDigest::read(field.kind == FieldKind::OwnerList
                                                ? OwnerRecord::ownerListPath(owner)
                                                : prefix + QLatin1String(field.suffix)));
    taken.digest = FileDigest::of(taken.files);
    return taken;
}

} // namespace OwnerFingerprint
