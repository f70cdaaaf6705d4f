/*
 * Runs the start password prompt. Its texts are registered for the language file, applied in
 * design form at construction and from the current language file on each show the program asks
 * for. ask() creates the prompt, runs it modally and deletes it. OK accepts only when
 * StartPassword::check passes the typed text; otherwise it clears the field and focuses it again,
 * while the exit button rejects.
 */
#include "app/TFormHeslo.h"

#include "app/PasswordField.h"
#include "app/ui_TFormHeslo.h"
#include "common/TextTable.h"
#include "common/TextTableRegistry.h"
#include "core/start/StartPassword.h"
#include "widgets/DesignTexts.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QShowEvent>

namespace {

// Each entry gives a section, a key, a built-in text, the widget it sets (empty for the window
// itself) and the property it fills.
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

// Registered during static initialisation under the class name, so TextTableRegistry can reach the
// table without a window being created.
static const TextTableRegistry::Registration registration("TFormHeslo", &TFormHeslo::texts);

TFormHeslo::TFormHeslo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormHeslo>()) {
    ui->setupUi(this);
    ui->MaskEdit1->showTyping();
    applyDesignTexts(this, kTexts);

    connect(ui->BtnOK, &QPushButton::clicked, this, &TFormHeslo::BtnOKClick);
    connect(ui->BtnKonec, &QPushButton::clicked, this, &TFormHeslo::BtnKonecClick);
    connect(ui->CBZobrazitHeslo, &QCheckBox::toggled, this, &TFormHeslo::CBZobrazitHesloClick);
}

TFormHeslo::~TFormHeslo() = default;

bool TFormHeslo::ask(QWidget* owner) {
    auto* prompt = new TFormHeslo(owner);
    // exec() runs its own event loop until accept or reject; the prompt is deleted before the
    // result is returned.
    const bool accepted = prompt->exec() == QDialog::Accepted;
    delete prompt;
    return accepted;
}

void TFormHeslo::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restore from minimised,
    // so only a show asked for by the program reapplies texts, size and placement.
    if (!event->spontaneous())
        FormShow();
}

void TFormHeslo::FormShow() {
    applyTextTable(this, kTexts, LanguageFile::current());
    // Sized to the applied texts first, so the centring uses the final size.
    adjustSize();
    WindowPlacement::centreOnScreen(this);
    ui->MaskEdit1->setFocus();
}

void TFormHeslo::BtnOKClick() {
    if (StartPassword::check(ui->MaskEdit1->text())) {
        accept();
        return;
    }
    // A wrong password leaves the prompt open with an empty field, and attempts are not counted.
    ui->MaskEdit1->clear();
    ui->MaskEdit1->setFocus();
}

void TFormHeslo::BtnKonecClick() {
    reject();
}

void TFormHeslo::CBZobrazitHesloClick() {
    ui->MaskEdit1->setTextShown(ui->CBZobrazitHeslo->isChecked());
}
