#pragma once

#include "common/Result.h"
#include "common/TextTable.h"
#include "core/record/ComponentSlot.h"
#include "core/record/WarrantyStatus.h"
#include "widgets/WriteOverCheck.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <memory>
#include <optional>

namespace Ui {
class TFormZaruka;
}
class WarrantyTabPage;

struct WarrantyDates;

// The warranty window: one tab per component slot with the warranty's
// start and end date, its period in years, the no-warranty and
// remember-period flags, the serial number and the note button. Creating
// it loads every tab from the files of the owner it is opened for; each
// tab's OK saves or
// cancels that slot's warranty and tells its new status at once.
class TFormZaruka : public QDialog {
    Q_OBJECT
public:
    // owner: the owner whose files the window works on, as the opener read
    // it from the main window.
    TFormZaruka(QWidget* parent, const QString& owner);
    ~TFormZaruka() override;

    // Every text the window reads from the language file.
    static TextTable texts();
    // A message text of the warranty OK (WarrantyNotSet, WarrantySaved,
    // WarrantyDisabled) as the last show of any warranty window read it.
    static QString messageText(const QString& key);

    // The slot's warranty period in years, from which a start date gives the end date.
    int period(int slot) const { return m_period.at(slot); }

    // Sets the note button of a slot bold while its note file exists for
    // the owner, regular otherwise.
    void updateNoteButton(int slot);

    // The owner the window works on, as its opener gave it.
    QString owner() const;

signals:
    // A tab's OK changed the slot's warranty: the slot's status as of today,
    // or none (nullopt) once the warranty is cancelled.
    void warrantyStatusChanged(const ComponentSlot& slot, std::optional<WarrantyStatus> status);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void FormShow();

    // The handlers of each tab, one behaviour for every slot.
    void MonthCalendarOdClick(int slot);
    void MonthCalendarDoClick(int slot);
    void SpinEditChange(int slot);
    void CBZapamatovatClick(int slot);
    void CBNeniZarukaClick(int slot);
    void BtnOKClick(int slot);
    void MemoSNChange(int slot);
    void BtnOKSNClick(int slot);
    void BtnPoznamkaClick(int slot);
    void BtnZavritClick();

private:
    QString m_owner;
    // Names a tab's controls for its slot, sets what the slot's rules give
    // them and connects their handlers.
    void prepareTab(int slot);
    Status FormCreate();
    void loadFlags(const QString& owner);
    void applyCalendarOptions();
    // The files that are there but could not be read; fails at the slot
    // whose dates stopped the reading.
    Result<QStringList> loadDatesAndSerials(const QString& owner, const WarrantyDates& dates);
    void guardUnloadedDates();
    void setWarrantyControlsEnabled(int slot, bool enabled);
    void setDateDisplayShown(int slot, bool shown);
    void showStart(int slot, const QDate& date);
    void showEnd(int slot, const QDate& date);
    void setSerialColour(int slot, const QColor& colour);
    void makeCurrentOkDefault();
    // The note button bold or regular.
    void showNotePresence(int slot, bool present);
    // The files a slot's OK writes, and the one its serial OK writes.
    QStringList warrantyPaths(int slot) const;
    QStringList serialPaths(int slot) const;
    void takeFiles();
    void fitTabRows();

    // The window's size in the form, before the tab rows fit the texts.
    QSize m_formSize;
    // The tab page of each slot, in the order of the slots.
    std::array<WarrantyTabPage*, ComponentSlotCount> m_slots{};
    std::array<int, ComponentSlotCount> m_period{};
    std::array<std::optional<QDate>, ComponentSlotCount> m_shownStart{};
    std::array<std::optional<QDate>, ComponentSlotCount> m_shownEnd{};
    // Slots whose serial file is there but could not be read: never stored over.
    std::array<bool, ComponentSlotCount> m_serialUnreadable{};
    // Every slot's files as the window read them or last wrote them.
    WriteOverCheck m_written;
    std::unique_ptr<Ui::TFormZaruka> ui;
};
