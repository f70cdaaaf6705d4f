/*
 * Builds one warranty tab from its generated form and exposes its controls through the
 * WarrantyTabControls base. nameControls then renames those controls for the slot the tab serves.
 * The constructor must run setupUi before filling the base, because the ui pointers are valid only
 * after it.
 */
#include "details/WarrantyTabPage.h"

#include "details/ui_WarrantyTabPage.h"

WarrantyTabPage::WarrantyTabPage(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::WarrantyTabPage>()) {
    ui->setupUi(this);
    // Assigns the whole base at once with designated initializers, which must list the fields in
    // WarrantyTabControls' order. periodGroup and serialCaption are reachable only through ui.
    static_cast<WarrantyTabControls&>(*this) = {
        .startCaption = ui->startCaption,
        .MonthCalendarOd = ui->MonthCalendarOd,
        .endCaption = ui->endCaption,
        .MonthCalendarDo = ui->MonthCalendarDo,
        .explanation = ui->explanation,
        .periodCaption = ui->periodCaption,
        .SpinEdit = ui->SpinEdit,
        .unitCaption = ui->unitCaption,
        .CBZapamatovat = ui->CBZapamatovat,
        .CBNeniZaruka = ui->CBNeniZaruka,
        .startDateCaption = ui->startDateCaption,
        .LabelDatumOd = ui->LabelDatumOd,
        .endDateCaption = ui->endDateCaption,
        .LabelDatumDo = ui->LabelDatumDo,
        .MemoSN = ui->MemoSN,
        .BtnOKSN = ui->BtnOKSN,
        .BtnPoznamka = ui->BtnPoznamka,
        .BtnOK = ui->BtnOK,
    };
}

// Defined here, where Ui::WarrantyTabPage is a complete type, because unique_ptr needs the full
// type to delete it.
WarrantyTabPage::~WarrantyTabPage() = default;

void WarrantyTabPage::nameControls(const ComponentSlot& slot, const WarrantyTabDesign& design) {
    const QLatin1String key(slot.key);
    const QList<QPair<QObject*, const char*>> designNamed{
        {ui->startCaption, design.startCaption},     {ui->endCaption, design.endCaption},
        {ui->periodGroup, design.periodGroup},       {ui->explanation, design.explanation},
        {ui->periodCaption, design.periodCaption},   {ui->SpinEdit, design.spinEdit},
        {ui->unitCaption, design.unitCaption},       {ui->startDateCaption, design.startDateCaption},
        {ui->endDateCaption, design.endDateCaption}, {ui->serialCaption, design.serialCaption}};
    for (const auto& [control, name] : designNamed)
        control->setObjectName(QLatin1String(name));
    const QList<QPair<QObject*, const char*>> slotNamed{{ui->MonthCalendarOd, "MonthCalendarOd"},
                                                        {ui->MonthCalendarDo, "MonthCalendarDo"},
                                                        {ui->CBZapamatovat, "CBZapamatovat"},
                                                        {ui->CBNeniZaruka, "CBNeniZaruka"},
                                                        {ui->LabelDatumOd, "LabelDatumOd"},
                                                        {ui->LabelDatumDo, "LabelDatumDo"},
                                                        {ui->MemoSN, "MemoSN"},
                                                        {ui->BtnOKSN, "BtnOKSN"},
                                                        {ui->BtnOK, "BtnOK"},
                                                        {ui->BtnPoznamka, "BtnPoznamka"}};
    // These prefixes, and the design names above, are the same ones controlName in
    // TFormZarukaDesign.cpp builds, so each text's control name matches an object here. With key
    // CPU, BtnOK becomes BtnOKCPU.
    for (const auto& [control, prefix] : slotNamed)
        control->setObjectName(QLatin1String(prefix) + key);
}
