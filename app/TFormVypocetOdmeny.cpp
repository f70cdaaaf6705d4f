#include "app/TFormVypocetOdmeny.h"

#include "app/SpinEdit.h"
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

TextTable TFormVypocetOdmeny::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormVypocetOdmeny", &TFormVypocetOdmeny::texts);

TFormVypocetOdmeny::TFormVypocetOdmeny(QWidget* parent) : ToolWindow(parent) {
    setupUi(this);
    const QList<QRadioButton*> buttons{RB6, RB45, RB4, RB35, RB3, RB25};
    // Of the rates only the checked button is a tab stop, so Tab and Enter
    // step over the group in one move.
    auto tabStops = [buttons] {
        for (QRadioButton* button : buttons)
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* button : buttons)
        connect(button, &QRadioButton::toggled, this, tabStops);
    tabStops();
    // The total stands out, a fifth larger than the window's font.
    QFont result = Label7->font();
    result.setPointSizeF(result.pointSizeF() * 1.2);
    Label7->setFont(result);
    ReadableText::setTextColours(Label7, Qt::red, Qt::red);
    applyDesignTexts(this, kTexts);
    // As high as the design texts need; the width is the form's.
    setFixedHeight(sizeHint().height());

    // Enter anywhere moves the focus to the next control.
    watchControls();
    connect(CBProcentaPovolit, &QCheckBox::toggled, this, &TFormVypocetOdmeny::CBProcentaPovolitClick);
    connect(CBInstalaceOSPovolit, &QCheckBox::toggled, this, &TFormVypocetOdmeny::CBInstalaceOSPovolitClick);
    connect(CBInstalaceDalsichProgramuPovolit, &QCheckBox::toggled, this,
            &TFormVypocetOdmeny::CBInstalaceDalsichProgramuPovolitClick);
    connect(CBServisniPracePovolit, &QCheckBox::toggled, this,
            &TFormVypocetOdmeny::CBServisniPracePovolitClick);
    connect(BtnVypocitat, &QPushButton::clicked, this, &TFormVypocetOdmeny::BtnVypocitatClick);
    connect(BtnZavrit, &QPushButton::clicked, this, &TFormVypocetOdmeny::BtnZavritClick);
    FormCreate();
}

void TFormVypocetOdmeny::FormCreate() {
    SpinEdit4->setFocus();
}

void TFormVypocetOdmeny::FormShow() {
    applyTextTable(this, kTexts, LanguageFile::current());
}

void TFormVypocetOdmeny::CBProcentaPovolitClick() {
    for (QRadioButton* button : {RB6, RB45, RB4, RB35, RB3, RB25})
        button->setEnabled(CBProcentaPovolit->isChecked());
}

void TFormVypocetOdmeny::CBInstalaceOSPovolitClick() {
    SpinEdit1->setEnabled(CBInstalaceOSPovolit->isChecked());
}

void TFormVypocetOdmeny::CBInstalaceDalsichProgramuPovolitClick() {
    SpinEdit2->setEnabled(CBInstalaceDalsichProgramuPovolit->isChecked());
}

void TFormVypocetOdmeny::CBServisniPracePovolitClick() {
    SpinEdit3->setEnabled(CBServisniPracePovolit->isChecked());
}

void TFormVypocetOdmeny::BtnVypocitatClick() {
    Label7->clear();
    FeeRule::Inputs inputs;
    inputs.amount = SpinEdit4->readValue();
    if (CBProcentaPovolit->isChecked()) {
        // In tenths of a percent, so the percentage is exact.
        const QList<QPair<QRadioButton*, int>> rates{{RB6, 60},  {RB45, 45}, {RB4, 40},
                                                     {RB35, 35}, {RB3, 30},  {RB25, 25}};
        for (const auto& [button, rate] : rates)
            if (button->isEnabled() && button->isChecked())
                inputs.rateTenths = rate;
    }
    auto item = [](QCheckBox* box, SpinEdit* spin) -> std::optional<int> {
        if (box->isEnabled() && spin->isEnabled())
            return spin->readValue();
        return std::nullopt;
    };
    inputs.osInstallation = item(CBInstalaceOSPovolit, SpinEdit1);
    inputs.otherPrograms = item(CBInstalaceDalsichProgramuPovolit, SpinEdit2);
    inputs.serviceWork = item(CBServisniPracePovolit, SpinEdit3);
    Label7->setText(
        FeeRule::text(FeeRule::totalThousandths(inputs), languageLocale(currentLanguage()).decimalPoint()));
}
