#include "core/OwnerFingerprint.h"

#include "common/FileDigest.h"
#include "common/OwnerRecord.h"
#include "core/OwnerFields.h"

namespace OwnerFingerprint {

QByteArray take(const QString& owner) {
    QStringList paths;
    for (const OwnerField& field : OwnerFields::fields())
        paths.append(field.kind == FieldKind::OwnerList ? OwnerRecord::ownerListPath(owner)
                                                        : OwnerRecord::dataPath(owner, field.suffixText()));
    return FileDigest::of(paths);
}

} // namespace OwnerFingerprint
