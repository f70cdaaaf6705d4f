#include "StartStandIn.h"

#include "common/LanguageFile.h"
#include "record/TFormHlavni.h"
#include "record/WorkMode.h"
#include "widgets/AppWindows.h"

#include <QPushButton>

StartStandIn::StartStandIn() {
    setObjectName(QStringLiteral("FormStart"));
    newOwner = new QPushButton(this);
    newOwner->setObjectName(QStringLiteral("BtnPridatNovehoMajitele"));
    openOwner = new QPushButton(this);
    openOwner->setObjectName(QStringLiteral("BtnVybratMajitele"));
    import = new QPushButton(this);
    import->setObjectName(QStringLiteral("BtnImport"));
    connect(import, &QPushButton::clicked, this, [this] { ++importClicks; });
    connect(newOwner, &QPushButton::clicked, this, [this] {
        ++newOwnerClicks;
        TFormHlavni* main = formHlavni();
        main->show();
        main->setWindowTitle(LanguageFile::current().text(QStringLiteral("FormHlavniCaption"),
                                                          QStringLiteral("FormCaptionAddingOwner"),
                                                          QStringLiteral("Nyní přidáváte majitele")));
        applyWorkMode(*main, WorkMode::AddNewOwner);
        hide();
    });
}
