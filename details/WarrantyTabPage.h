#pragma once

#include "core/record/ComponentSlot.h"
#include "details/TFormZarukaDesign.h"

#include <QWidget>
#include <memory>

namespace Ui {
class WarrantyTabPage;
}
class MemoText;
class QCheckBox;
class QLabel;
class QPushButton;
class WarrantyCalendar;
class WarrantyPeriodEdit;

// The controls of a warranty tab that the warranty window drives.
struct WarrantyTabControls {
    QLabel* startCaption = nullptr;
    WarrantyCalendar* MonthCalendarOd = nullptr;
    QLabel* endCaption = nullptr;
    WarrantyCalendar* MonthCalendarDo = nullptr;
    QLabel* explanation = nullptr;
    QLabel* periodCaption = nullptr;
    WarrantyPeriodEdit* SpinEdit = nullptr;
    QLabel* unitCaption = nullptr;
    QCheckBox* CBZapamatovat = nullptr;
    QCheckBox* CBNeniZaruka = nullptr;
    QLabel* startDateCaption = nullptr;
    QLabel* LabelDatumOd = nullptr;
    QLabel* endDateCaption = nullptr;
    QLabel* LabelDatumDo = nullptr;
    MemoText* MemoSN = nullptr;
    QPushButton* BtnOKSN = nullptr;
    QPushButton* BtnPoznamka = nullptr;
    QPushButton* BtnOK = nullptr;
};

// One tab of the warranty window: the controls of one component slot, laid
// out by WarrantyTabPage.ui. The warranty window holds every behaviour and
// reaches the controls as members; they are named for their slot once the
// window knows which slot the page serves.
class WarrantyTabPage : public QWidget, public WarrantyTabControls {
    Q_OBJECT
public:
    explicit WarrantyTabPage(QWidget* parent = nullptr);
    ~WarrantyTabPage() override;

    // Gives each control the object name of its slot: the slot's key after
    // the control's name (MonthCalendarOdCPU), or the design's own name for
    // the captions, the period group and the spin edit.
    void nameControls(const ComponentSlot& slot, const WarrantyTabDesign& design);

private:
    std::unique_ptr<Ui::WarrantyTabPage> ui;
};
