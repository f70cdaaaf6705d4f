#include "StartStandIn.h"

#include "common/LanguageFile.h"
#include "record/TFormHlavni.h"
#include "record/WorkMode.h"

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
        // Without attach() there is no main window to prepare, so the click is only counted.
        if (!m_main)
            return;
        m_main->show();
        m_main->setWindowTitle(LanguageFile::current().text(QStringLiteral("FormHlavniCaption"),
                                                            QStringLiteral("FormCaptionAddingOwner"),
                                                            QStringLiteral("Nyní přidáváte majitele")));
        m_main->enterWorkMode(WorkMode::AddNewOwner);
        hide();
    });
}

void StartStandIn::attach(TFormHlavni& main) {
    m_main = &main;
    connect(&main, &TFormHlavni::newOwnerRequested, newOwner, &QPushButton::click);
    connect(&main, &TFormHlavni::backupImportRequested, import, &QPushButton::click);
    connect(&main, &TFormHlavni::startWindowRequested, this, [this] {
        show();
        raise();
    });
    connect(&main, &TFormHlavni::ownerSelectionOfferChanged, openOwner, &QPushButton::setEnabled);
    // The connection above carries only later emissions, so the current offer is read once here to
    // start the button in step.
    openOwner->setEnabled(main.ownerSelectionOffered());
}
