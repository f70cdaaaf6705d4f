#include "record/TFormHlavni.h"

#include "common/AppExit.h"
#include "common/Clock.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "common/LanguageFile.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerFingerprint.h"
#include "core/record/OwnerRecord.h"
#include "record/MainWindowTexts.h"
#include "record/OpenDialogView.h"
#include "record/WorkMode.h"
#include "widgets/MessageService.h"
#include "widgets/PageTabRows.h"
#include "widgets/TextTableApply.h"
#include "widgets/Widgets.h"
#include "widgets/platform/Connectivity.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>

namespace {

constexpr int kClientWidth = 995;
constexpr int kClientHeight = 555;
constexpr int kHintTime = 5000;
// 0xF0CAA6 in the 0x00BBGGRR layout.
const QColor kHintColor(166, 202, 240);

// Removes a folder only when it is empty; failures are not reported.
void removeIfEmpty(const QString& folder) {
    QDir().rmdir(folder);
}

bool folderExists(const QString& folder) {
    return QFileInfo(folder).isDir();
}

bool ownerListExists(const QString& owner) {
    return OwnerRecord::isSafeName(owner) && TextFile::exists(*OwnerRecord::ownerListPath(owner));
}

bool dataFileExists(const QString& owner, const char* suffix) {
    return OwnerRecord::isSafeName(owner) &&
           TextFile::exists(*OwnerRecord::dataPath(owner, QLatin1String(suffix)));
}

// The owner's detail files, in the order of their buttons: BtnPoznamky,
// BtnUzivatelskeProfily, BtnZakladniDeskaDetaily, BtnSeriovaCisla.
constexpr const char* kDetailFiles[] = {"_Poznamky.ext", "_Profily.ext", "_ZakladniDeskaDetaily.ini",
                                        "_SeriovaCisla.ext"};

QString held(const char* key) {
    return MainWindowTexts::text(QLatin1String(key));
}

// Whether to save the typed new owner, with Yes and No and the warning
// icon. No throws the typed values away, so Esc does nothing and Enter saves.
bool askSaveNewOwner(QWidget* parent) {
    return askKeepingTyped(parent, held("NotSavedOwnerTitle"), held("NotSavedOwner"), QMessageBox::Warning,
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::Yes;
}

// Whether to save the edits over the stored owner: No, the default, goes
// back to the window with everything kept.
bool askSaveEdits(QWidget* parent, const QString& text) {
    return showMessage(parent, held("EditingNotSavedTitle"), text, QMessageBox::Warning,
                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

TFormHlavni::TFormHlavni(QWidget* parent) : QMainWindow(parent) {
    setupUi(this);
    // Fixed single border with only a system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // A font in pixels, which a form cannot give.
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    setFont(tahoma);
    setUpControls();

    // The design texts are the Czech ones; every show translates again.
    for (const TextEntry& entry : MainWindowTexts::table())
        if (entry.property != TextProperty::Held)
            applyText(this, QLatin1String(entry.control), entry.property, QString::fromUtf8(entry.czech));
    layoutTexts();
    setFixedSize(kClientWidth, kClientHeight + MainMenu1->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    OpenDialog1.configure = [this](QFileDialog& dialog) {
        prepareRecordFileDialog(dialog, true);
        // A name that does not exist may be typed; opening it then fails.
        dialog.setFileMode(QFileDialog::AnyFile);
        connect(&dialog, &QFileDialog::directoryEntered, this,
                [this, &dialog] { OpenDialog1FolderChange(&dialog); });
        OpenDialog1FolderChange(&dialog);
    };
    OpenDialog2.configure = [](QFileDialog& dialog) { prepareRecordFileDialog(dialog, false); };

    indexControls();
    connectHandlers();
    connectMenu();
    FormCreate();
}

TFormHlavni::~TFormHlavni() = default;

void TFormHlavni::layoutTexts() {
    m_tabRows->refresh();
    const QRect area(306, 4, kClientWidth - 306 - 8, 428);
    const int tabsHeight = m_tabRows->sizeHint().height();
    m_tabRows->setGeometry(area.x(), area.y(), area.width(), tabsHeight);
    m_tabRows->refresh();
    const int refreshed = m_tabRows->sizeHint().height();
    m_tabRows->setGeometry(area.x(), area.y(), area.width(), refreshed);
    PageControl->setGeometry(area.x(), area.y() + refreshed - 1, area.width(), area.height() - refreshed + 1);
    alignHeadingRows();
    layoutBuildDate();
    layoutCommandButtons();
}

void TFormHlavni::indexControls() {
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !m_controls.contains(widget->objectName()))
            m_controls.insert(widget->objectName(), widget);
        widget->installEventFilter(this);
    }
    for (const OwnerField& field : OwnerFields::fields()) {
        m_recordInputs.append(control(field.controlName()));
        if (field.kind == FieldKind::CheckBoxFlag || field.kind == FieldKind::Radio)
            m_recordInputs.append(control(QLatin1String(field.partner)));
    }
    m_recordInputs.append({CBDHCP, BtnNastaveniSestaveni, BtnNastaveniSestaveniStorno});
}

void TFormHlavni::connectHandlers() {
    connect(BtnUvodniPanel, &QPushButton::clicked, this, &TFormHlavni::BtnUvodniPanelClick);
    connect(BtnNovyMajitel, &QPushButton::clicked, this, &TFormHlavni::BtnNovyMajitelClick);
    connect(BtnUlozit, &QPushButton::clicked, this, &TFormHlavni::BtnUlozitClick);
    connect(BtnPridat, &QPushButton::clicked, this, &TFormHlavni::BtnPridatClick);
    connect(BtnUpravit, &QPushButton::clicked, this, &TFormHlavni::BtnUpravitClick);
    connect(BtnSmazat, &QPushButton::clicked, this, &TFormHlavni::BtnSmazatClick);
    connect(Smazatve1, &QAction::triggered, this, &TFormHlavni::Smazatve1Click);
    connect(CBSouborovyManazer, &QCheckBox::toggled, this, &TFormHlavni::CBSouborovyManazerClick);
    connect(CBProhlizecObrazku, &QCheckBox::toggled, this, &TFormHlavni::CBProhlizecObrazkuClick);
    connect(CBArchivator, &QCheckBox::toggled, this, &TFormHlavni::CBArchivatorClick);
    connect(CBFirewall, &QCheckBox::toggled, this, &TFormHlavni::CBFirewallClick);
    connect(CBAntivirus, &QCheckBox::toggled, this, &TFormHlavni::CBAntivirusClick);
    connect(CBKancelarskyBalik, &QCheckBox::toggled, this, &TFormHlavni::CBKancelarskyBalikClick);
    connect(CBProhlizec, &QCheckBox::toggled, this, &TFormHlavni::CBProhlizecClick);
    connect(CBEmailovyKlient, &QCheckBox::toggled, this, &TFormHlavni::CBEmailovyKlientClick);
    connect(CBKodeky, &QCheckBox::toggled, this, &TFormHlavni::CBKodekyClick);
    connect(CBASPI, &QCheckBox::toggled, this, &TFormHlavni::CBASPIClick);
    connect(CBDHCP, &QCheckBox::toggled, this, &TFormHlavni::CBDHCPClick);
    connect(RBDomena, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBDomenaClick();
    });
    connect(RBSkupina, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBSkupinaClick();
    });
    connect(BtnNastaveniSestaveni, &QPushButton::clicked, this, &TFormHlavni::BtnNastaveniSestaveniClick);
    connect(BtnNastaveniSestaveniStorno, &QPushButton::clicked, this,
            &TFormHlavni::BtnNastaveniSestaveniStornoClick);
    connect(BtnPoznamky, &QPushButton::clicked, this, &TFormHlavni::BtnPoznamkyClick);
    connect(BtnUzivatelskeProfily, &QPushButton::clicked, this, &TFormHlavni::BtnUzivatelskeProfilyClick);
    connect(BtnZakladniDeskaDetaily, &QPushButton::clicked, this, &TFormHlavni::BtnZakladniDeskaDetailyClick);
    connect(BtnSeriovaCisla, &QPushButton::clicked, this, &TFormHlavni::BtnSeriovaCislaClick);
    connect(oeminfoini1, &QAction::triggered, this, &TFormHlavni::oeminfoini1Click);
    connect(Zruka1, &QAction::triggered, this, &TFormHlavni::Zruka1Click);
    connect(Osobndaje1, &QAction::triggered, this, &TFormHlavni::Osobndaje1Click);
    connect(Vpoetodmny1, &QAction::triggered, this, &TFormHlavni::Vpoetodmny1Click);
    connect(ExportovatImportovat1, &QAction::triggered, this, &TFormHlavni::ExportovatImportovat1Click);
    connect(Nastaven1, &QAction::triggered, this, &TFormHlavni::Nastaven1Click);
    connect(Aktualizace1, &QAction::triggered, this, &TFormHlavni::Aktualizace1Click);
    connect(Konec2, &QAction::triggered, this, &TFormHlavni::Konec2Click);
}

QWidget* TFormHlavni::control(const QString& name) const {
    return m_controls.value(name);
}

QLabel* TFormHlavni::warrantyImage(const ComponentSlot& slot, WarrantyStatus status) const {
    const size_t index = size_t(&slot - componentSlots().data());
    if (index >= m_warrantyImages.size())
        return nullptr;
    return m_warrantyImages[index][size_t(status)];
}

void TFormHlavni::hideWarrantyImages(const ComponentSlot& slot) {
    for (const WarrantyStatus status :
         {WarrantyStatus::Valid, WarrantyStatus::Expired, WarrantyStatus::LastDay})
        warrantyImage(slot, status)->hide();
}

void TFormHlavni::hideAllWarrantyImages() {
    for (const ComponentSlot& slot : componentSlots())
        hideWarrantyImages(slot);
}

void TFormHlavni::updateDetailButtons() {
    for (const char* suffix : kDetailFiles)
        updateDetailButton(QLatin1String(suffix));
}

void TFormHlavni::updateDetailButton(const QString& suffix) {
    const std::array<QPushButton*, 4> buttons{BtnPoznamky, BtnUzivatelskeProfily, BtnZakladniDeskaDetaily,
                                              BtnSeriovaCisla};
    for (size_t i = 0; i < buttons.size(); ++i)
        if (suffix == QLatin1String(kDetailFiles[i]))
            setBold(buttons[i], dataFileExists(MemoMajitel->text(), kDetailFiles[i]));
}

void TFormHlavni::redrawAddressMemo() {
    MemoAdresaFirmy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoAdresaFirmy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MemoAdresaFirmy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoAdresaFirmy->viewport()->update();
}

void TFormHlavni::showWarrantyStatus(const ComponentSlot& slot, std::optional<WarrantyStatus> status) {
    for (const WarrantyStatus image :
         {WarrantyStatus::Valid, WarrantyStatus::Expired, WarrantyStatus::LastDay})
        warrantyImage(slot, image)->setVisible(status == image);
}

QString TFormHlavni::currentOwner() const {
    return MemoMajitel->text();
}

bool TFormHlavni::ownerEditable() const {
    return MemoMajitel->isEnabled();
}

void TFormHlavni::offerOwnerSelection(bool offered) {
    m_ownerSelectionOffered = offered;
    emit ownerSelectionOfferChanged(offered);
}

void TFormHlavni::beginOwnerSelection(const QString& folder, const QString& title, const QString& filter) {
    OpenDialog1.directory = folder;
    OpenDialog1.title = title;
    OpenDialog1.filter = filter;
    TiskSeznamu->setEnabled(true);
    clearRecordInputs(*this);
    applyWorkMode(*this, WorkMode::SelectOwner);
}

QString TFormHlavni::chooseOwnerFile() {
    const QString chosen = executeOpenDialog1();
    if (chosen.isEmpty())
        return chosen;
    QCoreApplication::processEvents();
    Importovatdetekovandata1->setEnabled(MemoMajitel->isEnabled());
    return chosen;
}

void TFormHlavni::showOwnerName(const QString& owner, const QString& caption) {
    MemoMajitel->setText(owner);
    setWindowTitle(caption + QLatin1Char(' ') + owner);
}

void TFormHlavni::finishOwnerOpening() {
    BtnUvodniPanel->setFocus();
    hideAllWarrantyImages();
    updateDetailButtons();
    Zruka1->setEnabled(true);
}

void TFormHlavni::startNewOwner(const QString& caption) {
    // The show handling translates the window before the caption is set.
    show();
    repaint();
    setWindowTitle(caption);
    applyWorkMode(*this, WorkMode::AddNewOwner);
}

bool TFormHlavni::buildDateSet() const {
    return BtnNastaveniSestaveni->isHidden();
}

void TFormHlavni::enterWorkMode(WorkMode mode) {
    m_workMode = mode;
    m_buildDateWithdrawn = false;
    // Editing goes on with the owner the opened mode showed; every other
    // entry names its owner afresh (opening and Save remember it after).
    if (mode != WorkMode::EditCurrentOwner) {
        m_loadedOwner.clear();
        m_loadedFingerprint.clear();
        m_loadedRecord.reset();
    }
}

Status TFormHlavni::rememberLoadedOwner(const QString& owner) {
    if (owner.isEmpty()) {
        rememberLoadedOwner(owner, QByteArray());
        return {};
    }
    const Result<QByteArray> fingerprint = OwnerFingerprint::take(owner);
    if (!fingerprint)
        return fingerprint.failure();
    rememberLoadedOwner(owner, *fingerprint);
    return {};
}

void TFormHlavni::rememberLoadedOwner(const QString& owner, const QByteArray& fingerprint) {
    m_loadedOwner = owner;
    m_loadedFingerprint = fingerprint;
    m_loadedRecord.reset();
}

QString TFormHlavni::executeOpenDialog1() {
    OpenDialog1Show();
    const QString chosen = DialogService::instance().openFile(this, OpenDialog1);
    if (!chosen.isEmpty())
        OpenDialog1.selectedFile = chosen;
    return chosen;
}

// Creation

void TFormHlavni::FormCreate() {
    // The internet test runs once for the run.
    const bool online = IsInternetConnected();
    Dleitodkazy1->menuAction()->setVisible(online);
    Aktualizace1->setVisible(online);
    Domovskstrnka1->setVisible(online);
    BtnUvodniPanel->setFocus();
    for (QWidget* widget : findChildren<QWidget*>())
        widget->setToolTipDuration(kHintTime);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, kHintColor);
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);
    DatePickerSestaveno->setDate(Clock::today());
    const QString documents = Folders::documentsFolder();
    removeIfEmpty(documents);
    removeIfEmpty(Folders::dataFolder());
    if (!folderExists(documents)) {
        const LanguageFile file = LanguageFile::current();
        const QString first = MainWindowTexts::creationText(file, QStringLiteral("FirstUse1"));
        const QString second = MainWindowTexts::creationText(file, QStringLiteral("FirstUse2"));
        offerOwnerSelection(false);
        showInfo(this, first + QLatin1Char('\r') + second);
    }
}

// Show: the translation pass

void TFormHlavni::showEvent(QShowEvent* event) {
    if (!event->spontaneous())
        FormShow();
    QMainWindow::showEvent(event);
}

void TFormHlavni::FormShow() {
    // Shown again in the language of the latest pass, which ran over
    // this window, the window already holds every text the pass would
    // set: reading the file and setting some 230 texts again would
    // change nothing.
    const Language language = currentLanguage();
    if (MainWindowTexts::isTranslated(this, LanguageFile::path(language)))
        return;
    MainWindowTexts::translate(this, LanguageFile(language));
    layoutTexts();
}

// Closing

void TFormHlavni::closeEvent(QCloseEvent* event) {
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    FormClose();
}

void TFormHlavni::FormCloseQuery(bool& canClose) {
    const QString editingText = held("EditingNotSaved1") + QLatin1Char('\r') + held("EditingNotSaved2") +
                                QLatin1Char('\r') + held("EditingNotSaved3");
    // While editing, the mode decides: an emptied or changed name must not
    // let the changes go unasked.
    if (m_workMode == WorkMode::EditCurrentOwner) {
        if (!askSaveEdits(this, editingText) || !saveOwner())
            canClose = false;
        return;
    }
    const QString owner = MemoMajitel->text();
    if (!ownerListExists(owner) && MemoMajitel->isEnabled() && !owner.isEmpty()) {
        if (askSaveNewOwner(this) && !saveOwner()) {
            canClose = false;
            return;
        }
    }
    if (ownerListExists(MemoMajitel->text()) && MemoMajitel->isEnabled()) {
        if (!askSaveEdits(this, editingText) || !saveOwner())
            canClose = false;
    }
}

void TFormHlavni::FormClose() {
    // The start window is the application's main window: end the program.
    AppExit::terminate();
}

// Enter moves to the next control

bool TFormHlavni::eventFilter(QObject* watched, QEvent* event) {
    // Only the control the key was sent to; the parents it travels up to
    // afterwards are not asked again.
    if (event->type() == QEvent::KeyPress && watched == focusWidget()) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        FormKeyDown(key, keyEvent->modifiers());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFormHlavni::FormKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    focusNextControl(this);
}

// Back to the start window

void TFormHlavni::returnToStart() {
    emit startWindowRequested();
    hide();
    BtnPridat->show();
    removeIfEmpty(Folders::documentsFolder());
    removeIfEmpty(Folders::dataFolder());
}

void TFormHlavni::BtnUvodniPanelClick() {
    const QString owner = MemoMajitel->text();
    if (!ownerListExists(owner)) {
        if (MemoMajitel->isEnabled() && !owner.isEmpty()) {
            if (askSaveNewOwner(this)) {
                if (!saveOwner())
                    return; // Save refused or failed: the window stays as it is.
            } else {
                returnToStart();
                if (!folderExists(Folders::documentsFolder())) {
                    offerOwnerSelection(false);
                    showInfo(this, held("FirstUseAfterDelete1"));
                } else {
                    offerOwnerSelection(true);
                }
            }
        } else if (MemoMajitel->isEnabled()) {
            returnToStart();
            if (!folderExists(Folders::documentsFolder())) {
                if (m_ownerSelectionOffered) {
                    offerOwnerSelection(false);
                    showInfo(this, held("FirstUseAfterDelete1"));
                }
            } else {
                offerOwnerSelection(true);
            }
        }
    }
    if (ownerListExists(MemoMajitel->text())) {
        returnToStart();
        offerOwnerSelection(true);
    }
    Label30->hide();
    Label31->hide();
    Label32->hide();
}

void TFormHlavni::BtnNovyMajitelClick() {
    emit newOwnerRequested();
}

// The owner-open dialog

void TFormHlavni::OpenDialog1Show() {
    Folders::ensureFolder(Folders::documentsFolder());
}

void TFormHlavni::OpenDialog1FolderChange(QFileDialog* dialog) {
    const IniFile settings = Settings::file();
    const std::array<std::pair<SettingsOption, FileViewStyle>, 6> styles{{
        {SettingsOption::LargeIcon, FileViewStyle::LargeIcon},
        {SettingsOption::SmallIcon, FileViewStyle::SmallIcon},
        {SettingsOption::List, FileViewStyle::List},
        {SettingsOption::Report, FileViewStyle::Report},
        {SettingsOption::Thumbnail, FileViewStyle::Thumbnail},
        {SettingsOption::Tile, FileViewStyle::Tile},
    }};
    // Every section set to 1 is applied in turn; the last one wins.
    for (const auto& [option, style] : styles) {
        const SettingsEntry entry(option);
        if (settings.readBool(entry.section, entry.key, entry.defaultValue))
            applyFileViewStyle(*dialog, style);
    }
}

// Control behaviour

void TFormHlavni::softwareRowClicked(int row) {
    const SoftwareRow& pair = m_softwareRows[size_t(row)];
    pair.memo->setVisible(pair.box->isChecked());
}

void TFormHlavni::CBSouborovyManazerClick() {
    softwareRowClicked(0);
}
void TFormHlavni::CBProhlizecObrazkuClick() {
    softwareRowClicked(1);
}
void TFormHlavni::CBArchivatorClick() {
    softwareRowClicked(2);
}
void TFormHlavni::CBFirewallClick() {
    softwareRowClicked(3);
}
void TFormHlavni::CBAntivirusClick() {
    softwareRowClicked(4);
}
void TFormHlavni::CBKancelarskyBalikClick() {
    softwareRowClicked(5);
}
void TFormHlavni::CBProhlizecClick() {
    softwareRowClicked(6);
}
void TFormHlavni::CBEmailovyKlientClick() {
    softwareRowClicked(7);
}
void TFormHlavni::CBKodekyClick() {
    softwareRowClicked(8);
}
void TFormHlavni::CBASPIClick() {
    softwareRowClicked(9);
}

void TFormHlavni::CBDHCPClick() {
    const bool dhcp = CBDHCP->isChecked();
    MemoIPAdresa->setEnabled(!dhcp);
    MemoMaska->setEnabled(!dhcp);
    if (dhcp) {
        MemoIPAdresa->clear();
        MemoMaska->clear();
    }
}

void TFormHlavni::RBDomenaClick() {
    MemoDomena->setEnabled(true);
    RBSkupina->setChecked(false);
    MemoSkupina->clear();
    MemoSkupina->setEnabled(false);
    if (MemoDomena->isVisible())
        MemoDomena->setFocus();
}

void TFormHlavni::RBSkupinaClick() {
    RBDomena->setChecked(false);
    MemoDomena->clear();
    MemoDomena->setEnabled(false);
    MemoSkupina->setEnabled(true);
    if (MemoSkupina->isVisible())
        MemoSkupina->setFocus();
}

void TFormHlavni::BtnNastaveniSestaveniClick() {
    BtnNastaveniSestaveni->hide();
    BtnNastaveniSestaveniStorno->show();
    DatePickerSestaveno->setDate(Clock::today());
}

void TFormHlavni::BtnNastaveniSestaveniStornoClick() {
    // Only the screen changes now. The stored date goes when the owner it
    // was loaded from is saved: whatever name is typed meanwhile (the
    // covered button can be reached with Tab in the add mode), no other
    // owner's date is touched.
    BtnNastaveniSestaveni->show();
    BtnNastaveniSestaveniStorno->hide();
    m_buildDateWithdrawn = true;
}

// Detail windows and the menu's windows

void TFormHlavni::refuseWithoutOwner(const char* key, void (TFormHlavni::*request)()) {
    if (MemoMajitel->text().isEmpty()) {
        showInfo(this, held(key));
        return;
    }
    emit(this->*request)();
}

void TFormHlavni::BtnPoznamkyClick() {
    refuseWithoutOwner("OwnerNotSpecifiedNote", &TFormHlavni::ownerNotesRequested);
}
void TFormHlavni::BtnUzivatelskeProfilyClick() {
    refuseWithoutOwner("OwnerNotSpecifiedAccount", &TFormHlavni::userAccountsRequested);
}
void TFormHlavni::BtnZakladniDeskaDetailyClick() {
    refuseWithoutOwner("OwnerNotSpecifiedDetails", &TFormHlavni::motherboardDetailsRequested);
}
void TFormHlavni::BtnSeriovaCislaClick() {
    refuseWithoutOwner("OwnerNotSpecifiedSerialNumbers", &TFormHlavni::serialNumbersRequested);
}

void TFormHlavni::oeminfoini1Click() {
    emit oemInfoRequested();
}
void TFormHlavni::Zruka1Click() {
    emit warrantyRequested();
}
void TFormHlavni::Vpoetodmny1Click() {
    emit feeCalculatorRequested();
}
void TFormHlavni::ExportovatImportovat1Click() {
    emit backupRequested();
}
void TFormHlavni::Nastaven1Click() {
    emit settingsRequested();
}
void TFormHlavni::Aktualizace1Click() {
    emit updateRequested();
}
void TFormHlavni::Konec2Click() {
    emit aboutRequested();
}

void TFormHlavni::Osobndaje1Click() {
    emit personalDataRequested();
}
