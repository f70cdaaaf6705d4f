#pragma once

#include "core/record/ComponentSlot.h"
#include "details/TFormZarukaDesign.h"

#include "ui_WarrantyTabPage.h"

#include <QWidget>

// One tab of the warranty window: the controls of one component slot, laid
// out by WarrantyTabPage.ui. The warranty window holds every behaviour and
// reaches the controls as members; they are named for their slot once the
// window knows which slot the page serves.
class WarrantyTabPage : public QWidget, public Ui::WarrantyTabPage {
    Q_OBJECT
public:
    explicit WarrantyTabPage(QWidget* parent = nullptr);

    // Gives each control the object name of its slot: the slot's key after
    // the control's name (MonthCalendarOdCPU), or the design's own name for
    // the captions, the period group and the spin edit.
    void nameControls(const ComponentSlot& slot, const WarrantyTabDesign& design);
};
