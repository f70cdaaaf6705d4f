#include "app/TFormVypocetOdmeny.h"

#include "app/SpinEdit.h"
#include "common/Language.h"
#include "common/TextTable.h"
#include "common/TextTableRegistry.h"
#include "core/tools/FeeRule.h"
#include "widgets/DesignTexts.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/Widgets.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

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

// A fixed item: its spin field beside its check box.
QGroupBox* itemBox(QWidget* parent, const char* name, SpinEdit* spin, QCheckBox* box) {
    auto* group = named(new QGroupBox(parent), name);
    spin->setParent(group);
    box->setParent(group);
    auto* row = new QHBoxLayout(group);
    row->addWidget(spin);
    row->addStretch();
    row->addWidget(box);
    return group;
}

} // namespace

TextTable TFormVypocetOdmeny::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormVypocetOdmeny", &TFormVypocetOdmeny::texts);

TFormVypocetOdmeny::TFormVypocetOdmeny(QWidget* parent) : ToolWindow(parent) {
    setObjectName(QStringLiteral("FormVypocetOdmeny"));

    Label1 = named(new QLabel(this), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label5 = named(new QLabel(this), "Label5");
    SpinEdit4 = named(new SpinEdit(1, 999999, 10000, this), "SpinEdit4");

    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    RB6 = named(new QRadioButton(QStringLiteral("6%"), GroupBox1), "RB6");
    RB45 = named(new QRadioButton(QStringLiteral("4.5%"), GroupBox1), "RB45");
    RB4 = named(new QRadioButton(QStringLiteral("4%"), GroupBox1), "RB4");
    RB35 = named(new QRadioButton(QStringLiteral("3.5%"), GroupBox1), "RB35");
    RB3 = named(new QRadioButton(QStringLiteral("3%"), GroupBox1), "RB3");
    RB25 = named(new QRadioButton(QStringLiteral("2.5%"), GroupBox1), "RB25");
    RB6->setChecked(true);
    CBProcentaPovolit = named(new QCheckBox(GroupBox1), "CBProcentaPovolit");
    auto* rates = new QGridLayout(GroupBox1);
    const QList<QRadioButton*> buttons{RB6, RB45, RB4, RB35, RB3, RB25};
    for (int i = 0; i < buttons.size(); ++i) {
        buttons.at(i)->setEnabled(false);
        rates->addWidget(buttons.at(i), i / 3, i % 3);
    }
    rates->addWidget(CBProcentaPovolit, 0, 3, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    rates->setColumnStretch(3, 1);
    // Of the rates only the checked button is a tab stop, so Tab and Enter
    // step over the group in one move.
    auto tabStops = [buttons] {
        for (QRadioButton* button : buttons)
            button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton* button : buttons)
        connect(button, &QRadioButton::toggled, this, tabStops);
    tabStops();

    SpinEdit1 = named(new SpinEdit(1, 5000, 600), "SpinEdit1");
    CBInstalaceOSPovolit = named(new QCheckBox, "CBInstalaceOSPovolit");
    GroupBox2 = itemBox(this, "GroupBox2", SpinEdit1, CBInstalaceOSPovolit);
    SpinEdit2 = named(new SpinEdit(1, 5000, 400), "SpinEdit2");
    CBInstalaceDalsichProgramuPovolit = named(new QCheckBox, "CBInstalaceDalsichProgramuPovolit");
    GroupBox3 = itemBox(this, "GroupBox3", SpinEdit2, CBInstalaceDalsichProgramuPovolit);
    SpinEdit3 = named(new SpinEdit(1, 5000, 500), "SpinEdit3");
    CBServisniPracePovolit = named(new QCheckBox, "CBServisniPracePovolit");
    GroupBox4 = itemBox(this, "GroupBox4", SpinEdit3, CBServisniPracePovolit);
    for (SpinEdit* spin : {SpinEdit1, SpinEdit2, SpinEdit3}) {
        spin->setEnabled(false);
        spin->setMinimumWidth(90);
    }
    SpinEdit4->setMinimumWidth(110);

    BtnVypocitat = named(new QPushButton(this), "BtnVypocitat");
    BtnZavrit = named(new QPushButton(this), "BtnZavrit");
    for (QPushButton* button : {BtnVypocitat, BtnZavrit})
        button->setAutoDefault(false);
    Label6 = named(new QLabel(this), "Label6");
    Label7 = named(new QLabel(this), "Label7");
    Label7->setTextFormat(Qt::PlainText);
    QFont result = Label7->font();
    result.setBold(true);
    result.setPointSizeF(result.pointSizeF() * 1.2);
    Label7->setFont(result);
    ReadableText::setTextColours(Label7, Qt::red, Qt::red);
    applyDesignTexts(this, kTexts);

    auto* amount = new QHBoxLayout;
    amount->addWidget(Label5);
    amount->addWidget(SpinEdit4);
    amount->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(BtnVypocitat);
    actions->addWidget(BtnZavrit);
    auto* total = new QHBoxLayout;
    total->addWidget(Label6);
    total->addWidget(Label7, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(amount);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    layout->addWidget(GroupBox3);
    layout->addWidget(GroupBox4);
    layout->addLayout(actions);
    layout->addLayout(total);
    setFixedWidth(440);
    setFixedHeight(sizeHint().height());

    const QList<QWidget*> order{SpinEdit4,    RB6,
                                RB45,         RB4,
                                RB35,         RB3,
                                RB25,         CBProcentaPovolit,
                                SpinEdit1,    CBInstalaceOSPovolit,
                                SpinEdit2,    CBInstalaceDalsichProgramuPovolit,
                                SpinEdit3,    CBServisniPracePovolit,
                                BtnVypocitat, BtnZavrit};
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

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
