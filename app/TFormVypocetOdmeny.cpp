/*
 * The fee calculator window. The constructor builds the form, applies kTexts as design texts,
 * fixes the height and wires the controls. Each enable check box then switches its own input on or
 * off. A press of the calculate button reads only the inputs that are switched on into
 * FeeRule::Inputs, and FeeRule totals them and formats the result. The same text table is
 * registered under the class name and is applied again from the language file on each showing, so
 * nothing is kept between calculations except the controls' own state.
 */
#include "app/TFormVypocetOdmeny.h"

#include "app/SpinEdit.h"
#include "app/ui_TFormVypocetOdmeny.h"
#include "common/Language.h"
#include "common/TextTable.h"
#include "common/TextTableRegistry.h"
#include "core/tools/FeeRule.h"
#include "widgets/DesignTexts.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each entry gives a key, its Czech design text, the control it goes to and whether it sets that
// control's caption or hint. The constructor applies the table as design texts and FormShow
// applies it again from the language file.
const TextEntry kTexts[] = {
    {"FormVypocetOdmeny", "FormCaption", "Výpočet odměny", "", TextProperty::Caption},
    {"FormVypocetOdmeny", "Title",
     "Zde můžete jednoduše spočítat výši Vaší odměny za sestavení, úpravu, opravu či aktualizaci počítače. "
     "Jednotlivé položky se sčítají.",
     "Label1", TextProperty::Caption},
    {"FormVypocetOdmeny", "AmountForCalculate", "Částka pro výpočet:", "Label5", TextProperty::Caption},
    {"FormVypocetOdmeny", "AmountForCalculateHint",
     "Do tohoto pole vložte částku, ze které chcete provést procentuální výpočet", "SpinEdit4",
     TextProperty::Hint},
    {"FormVypocetOdmeny", "Percent", "Při stavbě nového počítače - % z částky pro výpočet", "GroupBox1",
     TextProperty::Caption},
    {"FormVypocetOdmeny", "PercentEnable", "Povolit", "CBProcentaPovolit", TextProperty::Caption},
    {"FormVypocetOdmeny", "PercentEnableHint",
     "Zaškrtněte, pokud chcete aplikovat výpočet procent ze zadané částky", "CBProcentaPovolit",
     TextProperty::Hint},
    {"FormVypocetOdmeny", "OSInstallation", "Instalace operačního systému", "GroupBox2",
     TextProperty::Caption},
    {"FormVypocetOdmeny", "OSInstallationEnable", "Povolit", "CBInstalaceOSPovolit", TextProperty::Caption},
    {"FormVypocetOdmeny", "OSInstallationEnableHint",
     "Zaškrtněte, pokud chcete přičíst částku za instalaci operačního systému", "CBInstalaceOSPovolit",
     TextProperty::Hint},
    {"FormVypocetOdmeny", "OtherInstallation", "Instalace a konfigurace dalších programů", "GroupBox3",
     TextProperty::Caption},
    {"FormVypocetOdmeny", "OtherInstallationEnable", "Povolit", "CBInstalaceDalsichProgramuPovolit",
     TextProperty::Caption},
    {"FormVypocetOdmeny", "OtherInstallationEnableHint",
     "Zaškrtněte, pokud chcete přičíst částku za instalaci a/nebo konfiguraci dalších programů",
     "CBInstalaceDalsichProgramuPovolit", TextProperty::Hint},
    {"FormVypocetOdmeny", "Service", "Servisní práce", "GroupBox4", TextProperty::Caption},
    {"FormVypocetOdmeny", "ServiceEnable", "Povolit", "CBServisniPracePovolit", TextProperty::Caption},
    {"FormVypocetOdmeny", "ServiceEnableHint",
     "Zaškrtněte, pokud chcete přičíst částku za servisní práce na počítači", "CBServisniPracePovolit",
     TextProperty::Hint},
    {"FormVypocetOdmeny", "TotalAmount", "Výsledná částka:", "Label6", TextProperty::Caption},
    {"FormVypocetOdmeny", "ButtonCalculate", "Vypočítat", "BtnVypocitat", TextProperty::Caption},
    {"FormVypocetOdmeny", "ButtonCalculateHint", "Klikněte na toto tlačítko, pokud chcete provést výpočet",
     "BtnVypocitat", TextProperty::Hint},
    {"FormVypocetOdmeny", "ButtonClose", "Zavřít", "BtnZavrit", TextProperty::Caption},
    {"FormVypocetOdmeny", "ButtonCloseHint", "Klikněte na toto tlačítko pro zavření dialogu", "BtnZavrit",
     TextProperty::Hint},
};

} // namespace

// Exposes kTexts through the registration below, so the keys this window reads can be found by its
// class name.
TextTable TFormVypocetOdmeny::texts() {
    return kTexts;
}

// A static object, so the table is registered while the program loads, before any window is made.
static const TextTableRegistry::Registration registration("TFormVypocetOdmeny", &TFormVypocetOdmeny::texts);

TFormVypocetOdmeny::TFormVypocetOdmeny(QWidget* parent)
    : ToolWindow(parent), ui(std::make_unique<Ui::TFormVypocetOdmeny>()) {
    ui->setupUi(this);
    // The six rate buttons, highest rate first; the lambda below keeps its own copy of this list.
    const QList<QRadioButton*> buttons{ui->RB6, ui->RB45, ui->RB4, ui->RB35, ui->RB3, ui->RB25};
    // Of the rates only the checked button is a tab stop, so Tab and Enter
    // step over the group in one move.
    auto tabStops = [buttons] {
        // Runs over all six on every call, so whichever button is checked at that moment is the
        // one tab stop.
        for (QRadioButton* button : buttons)
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    // Both the button turned off and the one turned on emit toggled, so the policies are
    // recomputed after each change of rate.
    for (QRadioButton* button : buttons)
        connect(button, &QRadioButton::toggled, this, tabStops);
    // Sets the first tab stop from the button the form starts with checked, since no toggle has
    // happened yet.
    tabStops();
    // The total stands out, a fifth larger than the window's font.
    QFont result = ui->Label7->font();
    // For example, a 10 pt font becomes 12 pt.
    result.setPointSizeF(result.pointSizeF() * 1.2);
    ui->Label7->setFont(result);
    ReadableText::setTextColours(ui->Label7, Qt::red, Qt::red);
    // Must precede setFixedHeight below, because sizeHint only counts the texts' wrapped lengths
    // once they are set.
    applyDesignTexts(this, kTexts);
    // As high as the design texts need; the width is the form's.
    setFixedHeight(sizeHint().height());

    // Enter anywhere moves the focus to the next control.
    watchControls();
    // The slots are not called here, so the inputs keep the enabled state the form gives them
    // until a box is first toggled.
    connect(ui->CBProcentaPovolit, &QCheckBox::toggled, this, &TFormVypocetOdmeny::CBProcentaPovolitClick);
    connect(ui->CBInstalaceOSPovolit, &QCheckBox::toggled, this,
            &TFormVypocetOdmeny::CBInstalaceOSPovolitClick);
    connect(ui->CBInstalaceDalsichProgramuPovolit, &QCheckBox::toggled, this,
            &TFormVypocetOdmeny::CBInstalaceDalsichProgramuPovolitClick);
    connect(ui->CBServisniPracePovolit, &QCheckBox::toggled, this,
            &TFormVypocetOdmeny::CBServisniPracePovolitClick);
    connect(ui->BtnVypocitat, &QPushButton::clicked, this, &TFormVypocetOdmeny::BtnVypocitatClick);
    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormVypocetOdmeny::BtnZavritClick);
    // Runs last, once every control exists and is connected.
    FormCreate();
}

TFormVypocetOdmeny::~TFormVypocetOdmeny() = default;

void TFormVypocetOdmeny::FormCreate() {
    // The amount is the first thing to type, so the cursor starts there.
    ui->SpinEdit4->setFocus();
}

void TFormVypocetOdmeny::FormShow() {
    // Called by ToolWindow::showEvent before the window is centred, so the centring sees the size
    // the translated texts give it.
    applyTextTable(this, kTexts, LanguageFile::current());
}

void TFormVypocetOdmeny::CBProcentaPovolitClick() {
    // Disabling the rates also leaves them out of the calculation, which only takes an enabled,
    // checked button.
    for (QRadioButton* button : {ui->RB6, ui->RB45, ui->RB4, ui->RB35, ui->RB3, ui->RB25})
        button->setEnabled(ui->CBProcentaPovolit->isChecked());
}

void TFormVypocetOdmeny::CBInstalaceOSPovolitClick() {
    ui->SpinEdit1->setEnabled(ui->CBInstalaceOSPovolit->isChecked());
}

void TFormVypocetOdmeny::CBInstalaceDalsichProgramuPovolitClick() {
    ui->SpinEdit2->setEnabled(ui->CBInstalaceDalsichProgramuPovolit->isChecked());
}

void TFormVypocetOdmeny::CBServisniPracePovolitClick() {
    ui->SpinEdit3->setEnabled(ui->CBServisniPracePovolit->isChecked());
}

// The label is emptied first, so no earlier total stays visible while the new one is worked out.
void TFormVypocetOdmeny::BtnVypocitatClick() {
    ui->Label7->clear();
    FeeRule::Inputs inputs;
    // The amount is read even with the percentage off; FeeRule receives it either way.
    inputs.amount = ui->SpinEdit4->readValue();
    if (ui->CBProcentaPovolit->isChecked()) {
        // In tenths of a percent, so the percentage is exact.
        const QList<QPair<QRadioButton*, int>> rates{{ui->RB6, 60},  {ui->RB45, 45}, {ui->RB4, 40},
                                                     {ui->RB35, 35}, {ui->RB3, 30},  {ui->RB25, 25}};
        // The last enabled, checked button wins; with none checked, rateTenths keeps the value
        // FeeRule::Inputs starts with. For example, RB45 checked gives 45, that is 4.5 %.
        for (const auto& [button, rate] : rates)
            if (button->isEnabled() && button->isChecked())
                inputs.rateTenths = rate;
    }
    // A spin box's enabled state follows its check box through the slots above; a disabled one
    // yields nullopt, so that item is left out of the sum.
    auto item = [](QCheckBox* box, SpinEdit* spin) -> std::optional<int> {
        if (box->isEnabled() && spin->isEnabled())
            return spin->readValue();
        return std::nullopt;
    };
    inputs.osInstallation = item(ui->CBInstalaceOSPovolit, ui->SpinEdit1);
    inputs.otherPrograms = item(ui->CBInstalaceDalsichProgramuPovolit, ui->SpinEdit2);
    inputs.serviceWork = item(ui->CBServisniPracePovolit, ui->SpinEdit3);
    // The total comes back in thousandths and is written with the decimal point of the current
    // language's locale.
    ui->Label7->setText(
        FeeRule::text(FeeRule::totalThousandths(inputs), languageLocale(currentLanguage()).decimalPoint()));
}
