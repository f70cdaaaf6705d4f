#pragma once

#include "common/TextTable.h"
#include "core/record/ComponentSlot.h"
#include "details/NoteWindow.h"
#include "widgets/WriteOverCheck.h"

#include <memory>

namespace Ui {
class TFormPoznamkySlot;
}

// The note window of one component slot, opened from the slot's note button
// on the warranty window (its owner). One class serves all 21 slots: the
// window is named FormPoznamky<Slot> (also its language section) and its
// controls MemoPoznamky<Slot>, BtnOKPoznamky<Slot> and BtnZavritPoznamky<Slot>.
// OK stores the note in _Poznamky<Slot>.ext, or removes the file when the
// memo is empty, and says whether the file exists now, for the owner's
// BtnPoznamka<Slot>, bold exactly while it does. There is no read-only mode.
class TFormPoznamkySlot : public NoteWindow {
    Q_OBJECT
public:
    // parent: the warranty window; owner: the owner whose note file the
    // window works on, as the opener read it.
    TFormPoznamkySlot(const ComponentSlot& slot, QWidget* parent, const QString& owner);
    ~TFormPoznamkySlot() override;

    const ComponentSlot& slot() const { return m_slot; }
    // The seven texts of a slot's window, in reading order.
    static TextTable texts(const ComponentSlot& slot);

signals:
    // After OK: whether the slot's note file exists now.
    void notesPresenceChanged(bool present);

protected:
    // Esc: the close button is the cancel button.
    void reject() override;
    // The owner.
    const QWidget* placedOver() const override;
    // The tab order's first control that can take the focus.
    QWidget* firstControl() const override;

private slots:
    void FormShow() override;
    void MemoPoznamkyChange();
    void BtnOKPoznamkyClick();
    void BtnZavritPoznamkyClick();

private:
    void FormCreate();

    const ComponentSlot m_slot;
    const QString m_owner;
    // A stored note that could not be read is never replaced or deleted
    // from this opening: OK stays disabled.
    bool m_loadFailed = false;
    // The note file as this opening read it.
    WriteOverCheck m_written;
    std::unique_ptr<Ui::TFormPoznamkySlot> ui;
};
