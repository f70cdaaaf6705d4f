#include "core/OwnerFingerprint.h"

#include "common/OwnerRecord.h"
#include "common/TextFile.h"
#include "core/OwnerFields.h"

#include <QCryptographicHash>

namespace OwnerFingerprint {

QByteArray take(const QString& owner) {
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const OwnerField& field : OwnerFields::fields()) {
        const QString path = field.kind == FieldKind::OwnerList
                                 ? OwnerRecord::ownerListPath(owner)
                                 : OwnerRecord::dataPath(owner, field.suffixText());
        // A missing file and an empty one differ; so do the lengths, so no
        // two different file sets run together into the same bytes.
        const std::optional<QByteArray> bytes = TextFile::readBytes(path);
        digest.addData(QByteArray(field.suffix));
        digest.addData(bytes ? QByteArray::number(bytes->size()) + ':' + *bytes : QByteArray("-"));
        digest.addData(QByteArray(1, '\0'));
    }
    return digest.result();
}

} // namespace OwnerFingerprint
