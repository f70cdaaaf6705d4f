/*
 * Builds an owner's detail file paths through OwnerRecord and loads a memo file into a memo,
 * passing every failure back as a Status instead of throwing; also sets the font the detail
 * windows share.
 */
#include "details/OwnerDetailLink.h"

#include "common/TextFile.h"
#include "core/details/DetailFile.h"
#include "core/record/OwnerRecord.h"
#include "widgets/Memo.h"

#include <QWidget>

namespace OwnerDetailLink {

Result<QString> ownerFilePath(const QString& owner, const QString& suffix) {
    return OwnerRecord::dataPath(owner, suffix);
}

bool ownerFileExists(const QString& owner, const QString& suffix) {
    return TextFile::exists(OwnerRecord::storedPath(owner, suffix));
}

Status loadMemo(MemoText* memo, const QString& owner, const QString& suffix) {
    const Result<QString> path = ownerFilePath(owner, suffix);
    if (!path)
        return path.failure();
    // The outer Result fails when an existing file cannot be read; the inner optional is empty
    // when there is no file.
    const Result<std::optional<QString>> text = DetailFile::loadMemo(*path);
    if (!text)
        return text.failure();
    if (*text)
        memo->setText(**text);
    return {};
}

void applyWindowFont(QWidget* window) {
    QFont font = window->font();
    // Tahoma comes first, with the widget's current family as the fallback where Tahoma is
    // missing.
    font.setFamilies({QStringLiteral("Tahoma"), font.family()});
    // 8 pt at 96 dpi is about 10.7 px, rounded here to 11.
    font.setPixelSize(11);
    window->setFont(font);
}

} // namespace OwnerDetailLink
