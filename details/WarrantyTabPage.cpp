#include "details/WarrantyTabPage.h"

WarrantyTabPage::WarrantyTabPage(QWidget* parent) : QWidget(parent) {
    setupUi(this);
}

void WarrantyTabPage::nameControls(const ComponentSlot& slot, const WarrantyTabDesign& design) {
    const QLatin1String key(slot.key);
    const QList<QPair<QObject*, const char*>> designNamed{
        {startCaption, design.startCaption},     {endCaption, design.endCaption},
        {periodGroup, design.periodGroup},       {explanation, design.explanation},
        {periodCaption, design.periodCaption},   {SpinEdit, design.spinEdit},
        {unitCaption, design.unitCaption},       {startDateCaption, design.startDateCaption},
        {endDateCaption, design.endDateCaption}, {serialCaption, design.serialCaption}};
    for (const auto& [control, name] : designNamed)
        control->setObjectName(QLatin1String(name));
    const QList<QPair<QObject*, const char*>> slotNamed{{MonthCalendarOd, "MonthCalendarOd"},
                                                        {MonthCalendarDo, "MonthCalendarDo"},
                                                        {CBZapamatovat, "CBZapamatovat"},
                                                        {CBNeniZaruka, "CBNeniZaruka"},
                                                        {LabelDatumOd, "LabelDatumOd"},
                                                        {LabelDatumDo, "LabelDatumDo"},
                                                        {MemoSN, "MemoSN"},
                                                        {BtnOKSN, "BtnOKSN"},
                                                        {BtnOK, "BtnOK"},
                                                        {BtnPoznamka, "BtnPoznamka"}};
    for (const auto& [control, prefix] : slotNamed)
        control->setObjectName(QLatin1String(prefix) + key);
}
