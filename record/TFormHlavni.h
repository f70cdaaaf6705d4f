#pragma once

#include "common/Result.h"
#include "core/record/ComponentSlot.h"
#include "core/record/HardwareList.h"
#include "core/record/OwnerRecordValue.h"
#include "core/record/WarrantyStatus.h"
#include "record/OwnerRecordForm.h"
#include "record/WorkMode.h"
#include "record/import/HardwareListImporter.h"
#include "ui_TFormHlavni.h"
#include "widgets/DialogService.h"

#include <QMainWindow>
#include <memory>
#include <optional>
#include <vector>

class MainWindowLayout;
class UserInputBlock;
class QFileDialog;
class QLabel;

// The main window: one owner record on the owner group and twelve tab
// sheets, the work mode and the command buttons. Created once at program
// start and kept for the whole run. It tells what the user asks of other
// windows through its signals and offers the intentions below; the
// application's wiring (app/WindowWiring) connects it to the other windows.
// Its controls are private (its Designer form, TFormHlavni.ui); each
// control's member name is also its objectName. The record on the form
// and the work modes are OwnerRecordForm's; the window handles the user's
// commands, asks the questions and keeps what was loaded and saved.
class TFormHlavni : public QMainWindow, private Ui::TFormHlavni {
    Q_OBJECT

public:
    explicit TFormHlavni(QWidget* parent = nullptr);
    ~TFormHlavni() override;

    // The owner-open dialog (run by the start window through
    // executeOpenDialog1) and the hardware-list import dialog. Their
    // configure step applies the dialog options and, for OpenDialog1, the
    // folder-change handling.
    FileDialogRequest OpenDialog1;
    FileDialogRequest OpenDialog2;

    // Runs OpenDialog1Show, then the dialog; the chosen file or "".
    QString executeOpenDialog1();

    // The owner whose record the window shows (MemoMajitel).
    QString currentOwner() const;
    // Whether that record is open for changes (MemoMajitel enabled): the
    // owner's detail windows then open for editing.
    bool ownerEditable() const;

    // Opening a stored owner, in this order: the owner-open dialog set to
    // the folder, title and filter, the print command enabled and the
    // record emptied in the select mode; the dialog run (the chosen file or
    // ""); the name and the caption shown ("<caption> <owner>"); the record
    // read from the owner's files shown (and kept for Edit); then the
    // detail buttons, the status images cleared and the warranty command
    // enabled.
    void beginOwnerSelection(const QString& folder, const QString& title, const QString& filter);
    QString chooseOwnerFile();
    void showOwnerName(const QString& owner, const QString& caption);
    OwnerRecordForm::Filled showStoredRecord(const OwnerRecordValue& record);
    void finishOwnerOpening();
    // Shows the window in the mode for adding a new owner under the caption.
    void startNewOwner(const QString& caption);

    // The record as the form holds it now.
    OwnerRecordValue shownRecord() const;
    // Takes the values of a hardware list into the form, as the import
    // command does once the file is accepted.
    void takeImport(const HardwareList::Import& imported);

    // Shows the slot's status image for the status; none for nullopt.
    void showWarrantyStatus(const ComponentSlot& slot, std::optional<WarrantyStatus> status);
    // A detail file of the owner (by its suffix) was written or removed:
    // its button's weight follows.
    void updateDetailButton(const QString& suffix);
    // Switches MemoAdresaFirmy's scroll bars off and back to vertical,
    // which redraws that memo; done when an owner detail window is left.
    void redrawAddressMemo();

    // Whether the start window offers selecting a stored owner, as this
    // window last asked (offered until it asks otherwise).
    bool ownerSelectionOffered() const { return m_ownerSelectionOffered; }
    void offerOwnerSelection(bool offered);

    // The three status images of a slot ("ZarukaGrafickakartaPozor" included).
    QLabel* warrantyImage(const ComponentSlot& slot, WarrantyStatus status) const;

    // A control of the window by name; nullptr when there is none.
    QWidget* control(const QString& name) const;
    // The record inputs that a work mode enables or disables: every control
    // of the field table, the software boxes and radio buttons, CBDHCP and
    // the two build-date buttons.
    const QList<QWidget*>& recordInputs() const { return m_record->inputs(); }
    // The software rows: check box and memo.
    using SoftwareRow = OwnerRecordForm::SoftwareRow;
    const std::vector<SoftwareRow>& softwareRows() const { return m_record->softwareRows(); }

    // Each detail button bold exactly while its detail file exists for the
    // owner in MemoMajitel: _Poznamky.ext, _Profily.ext,
    // _ZakladniDeskaDetaily.ini, _SeriovaCisla.ext.
    void updateDetailButtons();
    // Whether a build date is set: the set button is hidden.
    bool buildDateSet() const;

    // Gives the form the mode's control states and keeps the mode. Entering
    // a mode other than editing forgets the loaded owner, and every entry
    // forgets a withdrawn build date.
    void enterWorkMode(WorkMode mode);
    // The stored owner whose record the controls now show, as opening or
    // saving left it. Save under this name writes it back without the
    // question about another stored owner, once its files are found as
    // they were at this call. The record value kept for Edit is dropped:
    // showStoredRecord, or the save, keeps the one the controls show.
    Status rememberLoadedOwner(const QString& owner);
    // The same with the fingerprint of the files just read for the controls.
    void rememberLoadedOwner(const QString& owner, const QByteArray& fingerprint);

signals:
    // The new-owner command: the start window's adding of an owner.
    void newOwnerRequested();
    // Restoring a backup, as the start window's import does.
    void backupImportRequested();
    // The start window shown again in front (the main window hides itself).
    void startWindowRequested();
    // The lasting personal-data window shown.
    void personalDataRequested();
    // offerOwnerSelection changed the offer.
    void ownerSelectionOfferChanged(bool offered);
    // The owner detail windows, for the owner the window shows (only when
    // a name is given): notes, user accounts, motherboard details, serial
    // numbers; and the warranty window.
    void ownerNotesRequested();
    void userAccountsRequested();
    void motherboardDetailsRequested();
    void serialNumbersRequested();
    void warrantyRequested();
    // The tool windows of the menu: oeminfo.ini, the fee calculator, the
    // backups, the settings, the update and the about window.
    void oemInfoRequested();
    void feeCalculatorRequested();
    void backupRequested();
    void settingsRequested();
    void updateRequested();
    void aboutRequested();

public slots:
    void FormCreate();
    void FormShow();
    // Sets canClose; true on entry.
    void FormCloseQuery(bool& canClose);
    void FormClose();
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift);

    void BtnUvodniPanelClick();
    void BtnNovyMajitelClick();
    void BtnUlozitClick();
    void BtnPridatClick();
    void BtnUpravitClick();
    void BtnSmazatClick();
    void Smazatve1Click();
    void OpenDialog1Show();
    void OpenDialog1FolderChange(QFileDialog* dialog);

    void CBDHCPClick();
    void RBDomenaClick();
    void RBSkupinaClick();
    void BtnNastaveniSestaveniClick();
    void BtnNastaveniSestaveniStornoClick();

    // Detail windows: refused while the owner name is empty.
    void BtnPoznamkyClick();
    void BtnUzivatelskeProfilyClick();
    void BtnZakladniDeskaDetailyClick();
    void BtnSeriovaCislaClick();

    // Windows opened from the menu.
    void oeminfoini1Click();
    void Zruka1Click();
    void Osobndaje1Click();
    void Vpoetodmny1Click();
    void ExportovatImportovat1Click();
    void Nastaven1Click();
    void Aktualizace1Click();
    void Konec2Click();

    // Menu commands: ending, printing, importing, links and help.
    void Konec3Click();
    void TiskSeznamuClick();
    void Importovatdetekovandata1Click();
    void ExportdoPDF1Click();
    void OvladaeIntel1Click();
    void OvladaeVIA1Click();
    void OvladaenVidia1Click();
    void OvladaeASPI1Click();
    void GrafickkartyATI1Click();
    void WindowsUpdate1Click();
    void Tematanpovdy1Click();
    void Domovskstrnka1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void connectHandlers();
    // Save; false when the name was refused, the user declined to write
    // over stored files, or a file could not be written.
    bool saveOwner();
    // The record as the form holds it, as it is to be stored under owner
    // (RecordWriter::asStored decides the texts).
    OwnerRecordValue recordToStore(const QString& owner) const;
    // Before the record is written under owner: asks when that would write
    // over another stored owner, or over the loaded owner's files that
    // changed on disk since they were loaded. When writing may go on, the
    // record the owner's files hold now: the kept value while they are as
    // loaded, otherwise read from them; nothing when it may not.
    Result<std::optional<OwnerRecordValue>> confirmWriteOver(const QString& owner);
    // The steps after deleting everything, at the job's end: what stayed
    // told, the start window, the first-use question.
    Status everythingDeleted(const Result<std::vector<Failure>>& removed, const QString& documents,
                             const QString& setupFolder);
    void softwareRowClicked(size_t row);
    void returnToStart();
    // Emits the request, or tells that no owner is given.
    void refuseWithoutOwner(const char* key, void (TFormHlavni::*request)());
    // Runs OpenDialog2 and keeps the file chosen last.
    HardwareListImporter m_importer{&OpenDialog2};

    std::unique_ptr<MainWindowLayout> m_layout;
    // While everything is being deleted: no input reaches the windows.
    std::unique_ptr<UserInputBlock> m_inputBlock;
    std::unique_ptr<OwnerRecordForm> m_record;
    QHash<QString, QWidget*> m_controls;

    std::optional<WorkMode> m_workMode;
    QString m_loadedOwner;
    QByteArray m_loadedFingerprint;
    // The record as reading the shown owner's files gives it: loaded, then
    // followed through each save, so Edit shows its lists without reading
    // the files again. Dropped with the loaded owner.
    std::optional<OwnerRecordValue> m_loadedRecord;
    bool m_ownerSelectionOffered = true;
    // The build-date cancel button was used since the mode was entered: the
    // loaded owner's build-date file goes at its next save.
    bool m_buildDateWithdrawn = false;
};
