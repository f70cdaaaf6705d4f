#include "details/OwnerDetailLink.h"

#include "common/OwnerRecord.h"
#include "common/TextFile.h"
#include "record/TFormHlavni.h"
#include "widgets/Widgets.h"

#include <QPushButton>

namespace OwnerDetailLink {

bool ownerEditable() {
    const TFormHlavni* main = formHlavni();
    return main && main->MemoMajitel->isEnabled();
}

QString ownerFilePath(const QString& owner, const QString& suffix) {
    return OwnerRecord::dataPath(owner, suffix);
}

bool ownerFileExists(const QString& owner, const QString& suffix) {
    return OwnerRecord::isSafeName(owner) && TextFile::exists(OwnerRecord::dataPath(owner, suffix));
}

void setButtonBold(QPushButton* button, bool bold) {
    setBold(button, bold);
}

void redrawAddressMemo() {
    TFormHlavni* main = formHlavni();
    if (!main)
        return;
    main->MemoAdresaFirmy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    main->MemoAdresaFirmy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    main->MemoAdresaFirmy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    main->MemoAdresaFirmy->viewport()->update();
}

void applyWindowFont(QWidget* window) {
    QFont font = window->font();
    font.setFamilies({QStringLiteral("Tahoma"), font.family()});
    font.setPixelSize(11);
    window->setFont(font);
}

} // namespace OwnerDetailLink
