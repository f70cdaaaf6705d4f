#include "app/TFormHeslo.h"

#include "app/PasswordField.h"
#include "common/TextTable.h"
#include "common/TextTableRegistry.h"
#include "core/start/StartPassword.h"
#include "widgets/DesignTexts.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QShowEvent>

namespace {

const TextEntry kTexts[] = {
    {"FormHeslo", "Caption", "Zadejte heslo", "", TextProperty::Caption},
    {"FormHeslo", "Label", "Zadejte heslo pro pokračování:", "Label1", TextProperty::Caption},
    {"FormHeslo", "ShowPassword", "Zobrazit heslo", "CBZobrazitHeslo", TextProperty::Caption},
    {"FormHeslo", "ButtonExit", "Konec", "BtnKonec", TextProperty::Caption},
};

} // namespace

TextTable TFormHeslo::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormHeslo", &TFormHeslo::texts);

TFormHeslo::TFormHeslo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setupUi(this);
    MaskEdit1->showTyping();
    applyDesignTexts(this, kTexts);

    connect(BtnOK, &QPushButton::clicked, this, &TFormHeslo::BtnOKClick);
    connect(BtnKonec, &QPushButton::clicked, this, &TFormHeslo::BtnKonecClick);
    connect(CBZobrazitHeslo, &QCheckBox::toggled, this, &TFormHeslo::CBZobrazitHesloClick);
}

bool TFormHeslo::ask(QWidget* owner) {
    auto* prompt = new TFormHeslo(owner);
    const bool accepted = prompt->exec() == QDialog::Accepted;
    delete prompt;
    return accepted;
}

void TFormHeslo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormHeslo::FormShow() {
    applyTextTable(this, kTexts, LanguageFile::current());
    adjustSize();
    WindowPlacement::centreOnScreen(this);
    MaskEdit1->setFocus();
}

void TFormHeslo::BtnOKClick() {
    if (StartPassword::check(MaskEdit1->text())) {
        accept();
        return;
    }
    MaskEdit1->clear();
    MaskEdit1->setFocus();
}

void TFormHeslo::BtnKonecClick() {
    reject();
}

void TFormHeslo::CBZobrazitHesloClick() {
    MaskEdit1->setTextShown(CBZobrazitHeslo->isChecked());
}
