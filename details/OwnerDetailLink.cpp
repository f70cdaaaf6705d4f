#include "details/OwnerDetailLink.h"
#include "common/AppError.h"

#include "common/TextFile.h"
#include "core/details/DetailFile.h"
#include "core/record/OwnerRecord.h"
#include "widgets/Memo.h"

#include <QWidget>

namespace OwnerDetailLink {

QString ownerFilePath(const QString& owner, const QString& suffix) {
    return orThrow(OwnerRecord::dataPath(owner, suffix));
}

bool ownerFileExists(const QString& owner, const QString& suffix) {
    return OwnerRecord::isSafeName(owner) && TextFile::exists(orThrow(OwnerRecord::dataPath(owner, suffix)));
}

Status loadMemo(MemoText* memo, const QString& owner, const QString& suffix) {
    const Result<std::optional<QString>> text = DetailFile::loadMemo(ownerFilePath(owner, suffix));
    if (!text)
        return text.failure();
    if (*text)
        memo->setText(**text);
    return {};
}

void applyWindowFont(QWidget* window) {
    QFont font = window->font();
    font.setFamilies({QStringLiteral("Tahoma"), font.family()});
    font.setPixelSize(11);
    window->setFont(font);
}

} // namespace OwnerDetailLink
