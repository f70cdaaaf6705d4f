/*
 * Gathers the warranty window's tab controls for one component slot into a WarrantyTab, so tests
 * reach them by field instead of by object name. warrantyTab reads the slot's key from
 * componentSlots() and its caption names from warrantyTabDesigns() at the same index, then looks
 * up each control by that name.
 */
#pragma once

#include "core/record/ComponentSlot.h"
#include "details/TFormZarukaDesign.h"
#include "details/WarrantyCalendar.h"
#include "details/WarrantyPeriodEdit.h"
#include "support/Controls.h"
#include "widgets/Memo.h"

#include <QByteArray>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The controls of one tab of the warranty window, found by their object
// names: the slot's key after the control's name ("MonthCalendarOdCPU"),
// or the design's own name for the captions and the spin edit.
struct WarrantyTab {
    QWidget* Tab;
    QLabel* startCaption;
    WarrantyCalendar* MonthCalendarOd;
    QLabel* endCaption;
    WarrantyCalendar* MonthCalendarDo;
    QLabel* explanation;
    WarrantyPeriodEdit* SpinEdit;
    QCheckBox* CBZapamatovat;
    QCheckBox* CBNeniZaruka;
    QLabel* LabelDatumOd;
    QLabel* LabelDatumDo;
    MemoText* MemoSN;
    QPushButton* BtnOKSN;
    QPushButton* BtnOK;
    QPushButton* BtnPoznamka;
};

// The slot must be a valid index into both componentSlots() and warrantyTabDesigns(), which are
// read side by side. For the slot key CPU, "BtnOK" becomes "BtnOKCPU".
inline WarrantyTab warrantyTab(const QObject& window, int slot) {
    const char* key = componentSlots()[size_t(slot)].key;
    const WarrantyTabDesign& design = warrantyTabDesigns()[size_t(slot)];
    // The names are joined as bytes because control() takes a const char*. Each temporary
    // QByteArray lives until the end of the return statement, so every constData() pointer stays
    // valid while its lookup runs.
    const auto keyed = [key](const char* name) { return QByteArray(name) + key; };
    return {control<QWidget>(window, keyed("Tab").constData()),
            control<QLabel>(window, design.startCaption),
            control<WarrantyCalendar>(window, keyed("MonthCalendarOd").constData()),
            control<QLabel>(window, design.endCaption),
            control<WarrantyCalendar>(window, keyed("MonthCalendarDo").constData()),
            control<QLabel>(window, design.explanation),
            control<WarrantyPeriodEdit>(window, design.spinEdit),
            control<QCheckBox>(window, keyed("CBZapamatovat").constData()),
            control<QCheckBox>(window, keyed("CBNeniZaruka").constData()),
            control<QLabel>(window, keyed("LabelDatumOd").constData()),
            control<QLabel>(window, keyed("LabelDatumDo").constData()),
            control<MemoText>(window, keyed("MemoSN").constData()),
            control<QPushButton>(window, keyed("BtnOKSN").constData()),
            control<QPushButton>(window, keyed("BtnOK").constData()),
            control<QPushButton>(window, keyed("BtnPoznamka").constData())};
}
