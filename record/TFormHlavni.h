#pragma once

#include "common/ComponentSlot.h"
#include "common/WarrantyStatus.h"
#include "record/WorkMode.h"
#include "record/import/HardwareListImporter.h"
#include "widgets/DialogService.h"
#include "widgets/Memo.h"

#include <QHash>
#include <QMainWindow>
#include <array>
#include <optional>

class PageTabRows;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFileDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

// The main window: one owner record on the owner group and twelve tab
// sheets, the work mode and the command buttons. Created once at program
// start and kept for the whole run. It tells what the user asks of other
// windows through its signals and offers the intentions below; the
// application's wiring (app/WindowWiring) connects it to the other windows.
// Each control's member name is also its objectName.
class TFormHlavni : public QMainWindow {
    Q_OBJECT
public:
    explicit TFormHlavni(QWidget* parent = nullptr);
    ~TFormHlavni() override;

    // Main menu
    QMenuBar* MainMenu1;
    QAction* Konec3;
    QMenu* Nstroje1;
    QAction *TiskSeznamu, *oeminfoini1, *Zruka1, *Osobndaje1, *Vpoetodmny1, *ExportovatImportovat1,
        *Importovatdetekovandata1, *Smazatve1, *Nastaven1;
    QMenu* Dleitodkazy1;
    QAction *ExportdoPDF1, *OvladaeIntel1, *OvladaeVIA1, *OvladaenVidia1, *OvladaeASPI1, *GrafickkartyATI1,
        *WindowsUpdate1;
    QMenu* Konec1;
    QAction *Tematanpovdy1, *Domovskstrnka1, *Aktualizace1, *Konec2;

    // Owner group
    QGroupBox* GroupBox1;
    QLabel *Label1, *Label2, *Label21, *Label22, *Label25;
    MemoLine* MemoMajitel;
    MemoLine* MemoTelefon;
    MemoText* MemoAdresaFirmy;
    MemoLine* MemoOddeleni;
    QPushButton* BtnPoznamky;
    QGroupBox* GroupBox19;
    QDateEdit* DatePickerSestaveno;
    QPushButton* BtnNastaveniSestaveni;
    QPushButton* BtnNastaveniSestaveniStorno;

    // Tab sheets
    QTabWidget* PageControl;
    QWidget *TabSheetOS, *TabSheetZakladniDeska, *TabSheetGrafickaKarta, *TabSheetCDDVD, *TabSheetHarddisk,
        *TabSheetPameti, *TabSheetProcesor, *TabSheetSitovaKarta, *TabSheetMultimediaAHry, *TabSheetPeriferie,
        *TabSheetCaseAZdroj, *TabSheetSW;

    // Operating system
    QLabel *Label3, *Label4, *Label54, *Label20, *Label24;
    QComboBox* CBOS;
    MemoLine* MemoSP;
    MemoText* MemoOSSerial;
    QComboBox* CBTypPocitace;
    MemoText* MemoWU;
    QPushButton* BtnUzivatelskeProfily;
    MemoText* Memo1; // hidden: carries the build-date line

    // Motherboard
    QLabel *Label5, *Label6, *Label7, *Label8;
    MemoLine *MemoZakladniDeskaJmeno, *MemoZakladniDeskaBIOS, *MemoCipsetJmeno, *MemoCipsetVerze;
    QPushButton* BtnZakladniDeskaDetaily;

    // Graphics card
    QLabel *Label42, *Label43, *Label9, *Label36, *LabelMB;
    MemoLine *MemoGrafikaJmeno, *MemoGrafikaVerze, *MemoGrafikaPamet;
    QComboBox* CBGrafickaKartaKonektor;

    // CD/DVD
    QLabel *Label11, *Label12, *Label13, *Label14;
    MemoLine *MemoCDDVD1Jmeno, *MemoCDDVD2Jmeno, *MemoCDDVD1FW, *MemoCDDVD2FW;

    // Hard disks
    QLabel *Label44, *Label45, *Label46, *Label47;
    MemoLine *Memo1Harddisk, *Memo2Harddisk, *Memo3Harddisk;
    MemoText* Memo4Harddisk;
    QComboBox *CBRPM1Harddisk, *CBRPM2Harddisk, *CBRPM3Harddisk, *CBRPM4Harddisk;
    QComboBox *CBCache1Harddisk, *CBCache2Harddisk, *CBCache3Harddisk, *CBCache4Harddisk;
    QComboBox *CBKonektor1Harddisk, *CBKonektor2Harddisk, *CBKonektor3Harddisk, *CBKonektor4Harddisk;
    QComboBox *CBRAID1, *CBRAID2, *CBRAID3, *CBRAID4;

    // Memories
    QLabel *Label48, *Label49, *Label50, *Label51;
    MemoLine *Memo1Pamet, *Memo2Pamet, *Memo3Pamet, *Memo4Pamet;
    QComboBox *CBTyp1Pamet, *CBTyp2Pamet, *CBTyp3Pamet, *CBTyp4Pamet;
    QComboBox *CBRychlost1Pamet, *CBRychlost2Pamet, *CBRychlost3Pamet, *CBRychlost4Pamet;

    // Processor
    QLabel *Label37, *Label38, *Label39, *Label40, *Label26, *LabelL2Cache, *LabelDualCore;
    QComboBox* CBCPU;
    QCheckBox* CBDualCore;
    MemoLine *MemoCPUFrekvence, *MemoCPUTyp;
    QComboBox *CBCPUL2Cache, *CBCPUPatice;

    // Network card
    QLabel *Label52, *Label53, *Label33, *Label19, *Label23;
    MemoLine *MemoSitovaKarta, *MemoMAC, *MemoNazevPocitace, *MemoIPAdresa, *MemoMaska, *MemoSkupina,
        *MemoDomena;
    QCheckBox* CBDHCP;
    QRadioButton *RBSkupina, *RBDomena;

    // Multimedia and games
    QLabel *Label17, *Label18, *Label29;
    MemoLine *Memo1AVKarta, *Memo2AVKarta, *MemoHerniZarizeni;

    // Peripherals
    QLabel *Label15, *Label16;
    MemoText *MemoMonitor, *MemoTiskarna;
    QComboBox *CBMonitorKonektor, *CBTiskarnaKonektor;

    // Case and power supply
    QLabel *Label34, *Label35;
    MemoText *MemoCase, *MemoZdroj;
    QComboBox* CBZdrojKabelaz;

    // Software
    QCheckBox *CBSouborovyManazer, *CBProhlizecObrazku, *CBArchivator, *CBFirewall, *CBAntivirus,
        *CBKancelarskyBalik, *CBProhlizec, *CBEmailovyKlient, *CBKodeky, *CBASPI;
    MemoLine *MemoSouborovyManazer, *MemoProhlizecObrazku, *MemoArchivator, *MemoFirewall, *MemoAntivirus,
        *MemoKancelarskyBalik, *MemoProhlizec, *MemoEmailovyKlient, *MemoKodeky;
    MemoText* MemoASPI;
    QPushButton* BtnSeriovaCisla;

    // Work mode and commands
    QGroupBox* GroupBox12;
    QLabel *Label28, *Label30, *Label31, *Label32;
    QPushButton *BtnPridat, *BtnUlozit, *BtnUpravit, *BtnSmazat, *BtnNovyMajitel, *BtnUvodniPanel;
    QStatusBar* StatusBar1;
    QLabel* Panel1; // shown only while every record is deleted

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
    // ""); the name and the caption shown ("<caption> <owner>"); after the
    // record is loaded, the detail buttons, the status images cleared and
    // the warranty command enabled.
    void beginOwnerSelection(const QString& folder, const QString& title, const QString& filter);
    QString chooseOwnerFile();
    void showOwnerName(const QString& owner, const QString& caption);
    void finishOwnerOpening();
    // Shows the window in the mode for adding a new owner under the caption.
    void startNewOwner(const QString& caption);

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
    void hideWarrantyImages(const ComponentSlot& slot);
    void hideAllWarrantyImages();

    // A control of the window by name; nullptr when there is none.
    QWidget* control(const QString& name) const;
    // The record inputs that a work mode enables or disables: every control
    // of the field table but the hidden Memo1, plus CBDHCP and the two
    // build-date buttons.
    const QList<QWidget*>& recordInputs() const { return m_recordInputs; }
    // The software rows: check box and memo.
    struct SoftwareRow {
        QCheckBox* box;
        QWidget* memo;
    };
    const std::array<SoftwareRow, 10>& softwareRows() const { return m_softwareRows; }

    // Each detail button bold exactly while its detail file exists for the
    // owner in MemoMajitel: _Poznamky.ext, _Profily.ext,
    // _ZakladniDeskaDetaily.ini, _SeriovaCisla.ext.
    void updateDetailButtons();
    // Whether a build date is set: the set button is hidden.
    bool buildDateSet() const;

    // Keeps the mode applyWorkMode enters. Entering a mode other than
    // editing forgets the loaded owner, and every entry forgets a withdrawn
    // build date.
    void enterWorkMode(WorkMode mode);
    // The stored owner whose record the controls now show, as opening or
    // saving left it. Save under this name writes it back without the
    // question about another stored owner, once its files are found as
    // they were at this call.
    void rememberLoadedOwner(const QString& owner);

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

    void CBSouborovyManazerClick();
    void CBProhlizecObrazkuClick();
    void CBArchivatorClick();
    void CBFirewallClick();
    void CBAntivirusClick();
    void CBKancelarskyBalikClick();
    void CBProhlizecClick();
    void CBEmailovyKlientClick();
    void CBKodekyClick();
    void CBASPIClick();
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
    void buildMenu();
    void buildOwnerGroup(QWidget* central);
    void buildPages(QWidget* central);
    void buildPageOS();
    void buildPageMotherboard();
    void buildPageGraphics();
    void buildPageDrives();
    void buildPageDisks();
    void buildPageMemories();
    void buildPageProcessor();
    void buildPageNetwork();
    void buildPageMultimedia();
    void buildPagePeripherals();
    void buildPageCase();
    void buildPageSoftware();
    void buildCommands(QWidget* central);
    void alignHeadingRows();
    void layoutBuildDate();
    void layoutCommandButtons();
    void layoutTexts();
    void indexControls();
    void connectHandlers();
    // Save; false when the name was refused, the user declined to write
    // over stored files, or a file could not be written.
    bool saveOwner();
    // Before the record is written under owner: asks when that would write
    // over another stored owner, or over the loaded owner's files that
    // changed on disk since they were loaded. True when writing may go on.
    bool confirmWriteOver(const QString& owner);
    // Edit: enables one record input, refilling a drop-down list from its file.
    void enableForEdit(const QString& owner, const QString& name);
    void softwareRowClicked(int row);
    void returnToStart();
    // Emits the request, or tells that no owner is given.
    void refuseWithoutOwner(const char* key, void (TFormHlavni::*request)());
    void connectMenu();
    // Runs OpenDialog2 and keeps the file chosen last.
    HardwareListImporter m_importer{&OpenDialog2};
    QLabel* addWarrantyImages(QWidget* page, const char* slotKey);

    PageTabRows* m_tabRows = nullptr;
    std::array<std::array<QLabel*, 3>, ComponentSlotCount> m_warrantyImages{};
    std::array<SoftwareRow, 10> m_softwareRows{};
    QList<QWidget*> m_recordInputs;
    QHash<QString, QWidget*> m_controls;
    // A row of controls under a heading of bar-separated column titles.
    struct HeadingRow {
        QLabel* heading;
        QList<QWidget*> columns;
        int slot; // index of the ComponentSlot whose images end the row
    };
    QList<HeadingRow> m_headingRows;

    std::optional<WorkMode> m_workMode;
    QString m_loadedOwner;
    QByteArray m_loadedFingerprint;
    bool m_ownerSelectionOffered = true;
    // The build-date cancel button was used since the mode was entered: the
    // loaded owner's build-date file goes at its next save.
    bool m_buildDateWithdrawn = false;
};
