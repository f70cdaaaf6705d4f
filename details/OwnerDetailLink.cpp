#include "details/OwnerDetailLink.h"
#include "common/AppError.h"

#include "common/TextFile.h"
#include "core/record/OwnerRecord.h"

#include <QWidget>

namespace OwnerDetailLink {

QString ownerFilePath(const QString& owner, const QString& suffix) {
    return orThrow(OwnerRecord::dataPath(owner, suffix));
}

bool ownerFileExists(const QString& owner, const QString& suffix) {
    return OwnerRecord::isSafeName(owner) && TextFile::exists(orThrow(OwnerRecord::dataPath(owner, suffix)));
}

void applyWindowFont(QWidget* window) {
    QFont font = window->font();
    font.setFamilies({QStringLiteral("Tahoma"), font.family()});
    font.setPixelSize(11);
    window->setFont(font);
}

} // namespace OwnerDetailLink
