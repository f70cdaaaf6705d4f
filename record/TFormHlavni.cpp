#include "record/TFormHlavni.h"

#include "common/AppExit.h"
#include "common/Clock.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/Language.h"
#include "common/LanguageFile.h"
#include "common/Settings.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/record/OwnerFingerprint.h"
#include "core/record/OwnerRecord.h"
#include "core/record/OwnerStore.h"
#include "core/record/RecordReader.h"
#include "core/record/RecordWriter.h"
#include "core/tools/UpdateVersion.h"
#include "record/DeleteAllJob.h"
#include "record/MainWindowLayout.h"
#include "record/MainWindowPage.h"
#include "record/MainWindowTexts.h"
#include "record/OpenDialogView.h"
#include "record/report/OwnerListPrint.h"
#include "record/ui_TFormHlavni.h"
#include "widgets/FormControls.h"
#include "widgets/Links.h"
#include "widgets/MessageService.h"
#include "widgets/UserInputBlock.h"
#include "widgets/Widgets.h"
#include "widgets/WriteOverCheck.h"
#include "widgets/platform/Connectivity.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QToolTip>

namespace {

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

QString held(const char* key) {
    return MainWindowTexts::text(QLatin1String(key));
}

using Request = void (TFormHlavni::*)();

// The owner's detail buttons: the detail file whose presence sets the
// button bold, the window it asks for, and the text that refuses it while
// no owner is named.
struct DetailButton {
    const char* button;
    const char* file;
    Request request;
    const char* ownerMissing;
};
const DetailButton kDetailButtons[] = {
    {"BtnPoznamky", "_Poznamky.ext", &TFormHlavni::ownerNotesRequested, "OwnerNotSpecifiedNote"},
    {"BtnUzivatelskeProfily", "_Profily.ext", &TFormHlavni::userAccountsRequested,
     "OwnerNotSpecifiedAccount"},
    {"BtnZakladniDeskaDetaily", "_ZakladniDeskaDetaily.ini", &TFormHlavni::motherboardDetailsRequested,
     "OwnerNotSpecifiedDetails"},
    {"BtnSeriovaCisla", "_SeriovaCisla.ext", &TFormHlavni::serialNumbersRequested,
     "OwnerNotSpecifiedSerialNumbers"},
};

// The menu's items that open another window, each by its request.
const std::pair<const char*, Request> kWindowItems[] = {
    {"oeminfoini1", &TFormHlavni::oemInfoRequested},
    {"Zruka1", &TFormHlavni::warrantyRequested},
    {"Osobndaje1", &TFormHlavni::personalDataRequested},
    {"Vpoetodmny1", &TFormHlavni::feeCalculatorRequested},
    {"ExportovatImportovat1", &TFormHlavni::backupRequested},
    {"Nastaven1", &TFormHlavni::settingsRequested},
    {"Aktualizace1", &TFormHlavni::updateRequested},
    {"Konec2", &TFormHlavni::aboutRequested},
};

// The important links' items, each opening its page (widgets/Links).
const char* const kLinkItems[] = {"ExportdoPDF1", "OvladaeIntel1",    "OvladaeVIA1",   "OvladaenVidia1",
                                  "OvladaeASPI1", "GrafickkartyATI1", "WindowsUpdate1"};

// Runs f when the button is clicked or the menu item chosen.
template <class F> void onClick(QObject* control, const QObject* context, F f) {
    if (auto* action = qobject_cast<QAction*>(control))
        QObject::connect(action, &QAction::triggered, context, f);
    else
        QObject::connect(qobject_cast<QAbstractButton*>(control), &QAbstractButton::clicked, context, f);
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

// An empty name gets the missing-name warning, a name that cannot start a
// file name its own; both refuse before anything is written.
bool acceptOwnerName(QWidget* parent, const QString& owner) {
    const OwnerRecord::NameProblem problem = OwnerRecord::checkName(owner);
    if (problem == OwnerRecord::NameProblem::None)
        return true;
    const QString text = problem == OwnerRecord::NameProblem::Empty
                             ? held("MissingOwnerName")
                             : held(MainWindowTexts::OwnerNameNotUsable);
    showMessage(parent, held("MissingOwnerNameTitle"), text, QMessageBox::Warning, QMessageBox::Ok);
    return false;
}

bool askWriteOver(QWidget* parent, const char* titleKey, const char* textKey) {
    return WriteOverCheck::ask(parent, held(titleKey), held(textKey));
}

QString withoutSlash(QString folder) {
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

// The held texts of a table's keys, as the latest translation pass read them.
QHash<QString, QString> heldTexts(TextTable table) {
    QHash<QString, QString> texts;
    for (const TextEntry& entry : table) {
        const QString key = QString::fromLatin1(entry.key);
        texts.insert(key, MainWindowTexts::text(key));
    }
    return texts;
}

} // namespace

TFormHlavni::TFormHlavni(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::TFormHlavni>()) {
    // Set before the controls are made in it, so none of them changes its
    // font afterwards (the tab pages are made in it too).
    setFont(mainWindowFont());
    ui->setupUi(this);
    // The form's size less the menu bar Designer draws in it: the client
    // area, which the window keeps under the menu bar it shows.
    const QSize clientSize = size() - QSize(0, ui->MainMenu1->height());
    // Fixed single border with only a system menu.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    const FormControls controls(*this);
    // Hidden until a work mode, a box or a command shows them: a form holds
    // no hidden state.
    for (const char* name : {"BtnPridat", "BtnUlozit", "Label30", "Label31", "Label32",
                             "BtnNastaveniSestaveniStorno", "Memo1", "Panel1"})
        controls.get<QWidget>(name)->hide();
    m_layout = std::make_unique<MainWindowLayout>(*this, controls);
    m_record = std::make_unique<OwnerRecordForm>(controls);
    for (const SoftwareRow& row : softwareRows())
        row.memo->hide();

    // The form holds the Czech captions and places; the first show's pass
    // sets the hints and whatever its language changes, and fits them.
    setFixedSize(clientSize.width(), clientSize.height() + ui->MainMenu1->sizeHint().height());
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

    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty() && !m_controls.contains(widget->objectName()))
            m_controls.insert(widget->objectName(), widget);
        widget->installEventFilter(this);
    }
    connectHandlers(controls);
    FormCreate();
}

TFormHlavni::~TFormHlavni() = default;

void TFormHlavni::connectHandlers(const FormControls& controls) {
    connect(ui->BtnUvodniPanel, &QPushButton::clicked, this, &TFormHlavni::BtnUvodniPanelClick);
    connect(ui->BtnNovyMajitel, &QPushButton::clicked, this, &TFormHlavni::BtnNovyMajitelClick);
    connect(ui->BtnUlozit, &QPushButton::clicked, this, &TFormHlavni::BtnUlozitClick);
    connect(ui->BtnPridat, &QPushButton::clicked, this, &TFormHlavni::BtnPridatClick);
    connect(ui->BtnUpravit, &QPushButton::clicked, this, &TFormHlavni::BtnUpravitClick);
    connect(ui->BtnSmazat, &QPushButton::clicked, this, &TFormHlavni::BtnSmazatClick);
    connect(ui->BtnNastaveniSestaveni, &QPushButton::clicked, this, &TFormHlavni::BtnNastaveniSestaveniClick);
    connect(ui->BtnNastaveniSestaveniStorno, &QPushButton::clicked, this,
            &TFormHlavni::BtnNastaveniSestaveniStornoClick);
    connect(ui->Smazatve1, &QAction::triggered, this, &TFormHlavni::Smazatve1Click);
    connect(ui->Konec3, &QAction::triggered, this, &TFormHlavni::Konec3Click);
    connect(ui->TiskSeznamu, &QAction::triggered, this, &TFormHlavni::TiskSeznamuClick);
    connect(ui->Importovatdetekovandata1, &QAction::triggered, this,
            &TFormHlavni::Importovatdetekovandata1Click);
    connect(ui->Tematanpovdy1, &QAction::triggered, this, &TFormHlavni::Tematanpovdy1Click);
    connect(ui->Domovskstrnka1, &QAction::triggered, this, &TFormHlavni::Domovskstrnka1Click);
    // The detail windows are refused while the owner name is empty.
    for (const DetailButton& detail : kDetailButtons)
        onClick(controls.get<QObject>(detail.button), this, [this, &detail] {
            if (ui->MemoMajitel->text().isEmpty())
                showInfo(this, held(detail.ownerMissing));
            else
                emit(this->*detail.request)();
        });
    for (const auto& [item, request] : kWindowItems)
        onClick(controls.get<QObject>(item), this, [this, request] { emit(this->*request)(); });
    for (const char* item : kLinkItems)
        onClick(controls.get<QObject>(item), this,
                [this, item] { Links::openMenuLink(this, QLatin1String(item)); });
    for (size_t row = 0; row < softwareRows().size(); ++row)
        connect(softwareRows()[row].box, &QCheckBox::toggled, this, [this, row] { softwareRowClicked(row); });
    connect(ui->CBDHCP, &QCheckBox::toggled, this, &TFormHlavni::CBDHCPClick);
    // A radio button's click behaviour runs when it becomes checked.
    connect(ui->RBDomena, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBDomenaClick();
    });
    connect(ui->RBSkupina, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            RBSkupinaClick();
    });
}

QWidget* TFormHlavni::control(const QString& name) const {
    return m_controls.value(name);
}

QLabel* TFormHlavni::warrantyImage(const ComponentSlot& slot, WarrantyStatus status) const {
    return m_record->warrantyImage(slot, status);
}

void TFormHlavni::updateDetailButtons() {
    for (const DetailButton& detail : kDetailButtons)
        updateDetailButton(QLatin1String(detail.file));
}

void TFormHlavni::updateDetailButton(const QString& suffix) {
    for (const DetailButton& detail : kDetailButtons)
        if (suffix == QLatin1String(detail.file))
            setBold(control(QLatin1String(detail.button)),
                    dataFileExists(ui->MemoMajitel->text(), detail.file));
}

void TFormHlavni::redrawAddressMemo() {
    ui->MemoAdresaFirmy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->MemoAdresaFirmy->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->MemoAdresaFirmy->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui->MemoAdresaFirmy->viewport()->update();
}

void TFormHlavni::showWarrantyStatus(const ComponentSlot& slot, std::optional<WarrantyStatus> status) {
    m_record->showWarrantyStatus(slot, status);
}

QString TFormHlavni::currentOwner() const {
    return ui->MemoMajitel->text();
}

bool TFormHlavni::ownerEditable() const {
    return ui->MemoMajitel->isEnabled();
}

void TFormHlavni::offerOwnerSelection(bool offered) {
    m_ownerSelectionOffered = offered;
    emit ownerSelectionOfferChanged(offered);
}

void TFormHlavni::beginOwnerSelection(const QString& folder, const QString& title, const QString& filter) {
    OpenDialog1.directory = folder;
    OpenDialog1.title = title;
    OpenDialog1.filter = filter;
    ui->TiskSeznamu->setEnabled(true);
    m_record->clear();
    enterWorkMode(WorkMode::SelectOwner);
}

QString TFormHlavni::chooseOwnerFile() {
    const QString chosen = executeOpenDialog1();
    if (chosen.isEmpty())
        return chosen;
    ui->Importovatdetekovandata1->setEnabled(ui->MemoMajitel->isEnabled());
    return chosen;
}

void TFormHlavni::showOwnerName(const QString& owner, const QString& caption) {
    ui->MemoMajitel->setText(owner);
    setWindowTitle(caption + QLatin1Char(' ') + owner);
}

OwnerRecordForm::Filled TFormHlavni::showStoredRecord(const OwnerRecordValue& record) {
    const OwnerRecordForm::Filled filled = m_record->fill(record);
    m_loadedRecord = record;
    return filled;
}

void TFormHlavni::finishOwnerOpening() {
    ui->BtnUvodniPanel->setFocus();
    m_record->hideAllWarrantyImages();
    updateDetailButtons();
    ui->Zruka1->setEnabled(true);
}

void TFormHlavni::startNewOwner(const QString& caption) {
    // The show handling translates the window before the caption is set.
    show();
    repaint();
    setWindowTitle(caption);
    enterWorkMode(WorkMode::AddNewOwner);
}

OwnerRecordValue TFormHlavni::shownRecord() const {
    return m_record->gather();
}

void TFormHlavni::takeImport(const HardwareList::Import& imported) {
    m_record->fillImport(imported);
}

bool TFormHlavni::buildDateSet() const {
    return m_record->buildDateSet();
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
    m_record->apply(mode);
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
    ui->Dleitodkazy1->menuAction()->setVisible(online);
    ui->Aktualizace1->setVisible(online);
    ui->Domovskstrnka1->setVisible(online);
    ui->BtnUvodniPanel->setFocus();
    for (QWidget* widget : findChildren<QWidget*>())
        widget->setToolTipDuration(kHintTime);
    QPalette hints = QToolTip::palette();
    hints.setColor(QPalette::ToolTipBase, kHintColor);
    hints.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(hints);
    ui->DatePickerSestaveno->setDate(Clock::today());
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
    MainWindowTexts::translate(this, LanguageFile(language), m_holdsFormTexts);
    m_holdsFormTexts = false;
    m_layout->fitTexts();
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
    const QString owner = ui->MemoMajitel->text();
    if (!ownerListExists(owner) && ui->MemoMajitel->isEnabled() && !owner.isEmpty()) {
        if (askSaveNewOwner(this) && !saveOwner()) {
            canClose = false;
            return;
        }
    }
    if (ownerListExists(ui->MemoMajitel->text()) && ui->MemoMajitel->isEnabled()) {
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
    ui->BtnPridat->show();
    removeIfEmpty(Folders::documentsFolder());
    removeIfEmpty(Folders::dataFolder());
}

void TFormHlavni::BtnUvodniPanelClick() {
    const QString owner = ui->MemoMajitel->text();
    if (!ownerListExists(owner)) {
        if (ui->MemoMajitel->isEnabled() && !owner.isEmpty()) {
            if (askSaveNewOwner(this)) {
                if (!saveOwner())
                    return; // Save refused or failed: the window stays as it is.
            } else {
                returnToStart();
                offerSelectionAtStart(true);
            }
        } else if (ui->MemoMajitel->isEnabled()) {
            returnToStart();
            offerSelectionAtStart(false);
        }
    }
    if (ownerListExists(ui->MemoMajitel->text())) {
        returnToStart();
        offerOwnerSelection(true);
    }
    for (QLabel* mode : {ui->Label30, ui->Label31, ui->Label32})
        mode->hide();
}

void TFormHlavni::offerSelectionAtStart(bool noticeAgain) {
    if (folderExists(Folders::documentsFolder())) {
        offerOwnerSelection(true);
        return;
    }
    if (!noticeAgain && !m_ownerSelectionOffered)
        return;
    offerOwnerSelection(false);
    showInfo(this, held("FirstUseAfterDelete1"));
}

void TFormHlavni::BtnNovyMajitelClick() {
    emit newOwnerRequested();
}

// The owner-open dialog

void TFormHlavni::OpenDialog1Show() {
    // Only for the dialog to start in: it opens wherever it can, and no
    // owner file lies in a folder that cannot be made.
    static_cast<void>(Folders::ensureFolder(Folders::documentsFolder()));
}

void TFormHlavni::OpenDialog1FolderChange(QFileDialog* dialog) {
    applySettingsFileViewStyle(*dialog);
}

// Control behaviour

// A software box shows its memo while it is checked.
void TFormHlavni::softwareRowClicked(size_t row) {
    const SoftwareRow& pair = softwareRows()[row];
    pair.memo->setVisible(pair.box->isChecked());
}

void TFormHlavni::CBDHCPClick() {
    const bool dhcp = ui->CBDHCP->isChecked();
    ui->MemoIPAdresa->setEnabled(!dhcp);
    ui->MemoMaska->setEnabled(!dhcp);
    if (dhcp) {
        ui->MemoIPAdresa->clear();
        ui->MemoMaska->clear();
    }
}

void TFormHlavni::RBDomenaClick() {
    ui->MemoDomena->setEnabled(true);
    ui->RBSkupina->setChecked(false);
    ui->MemoSkupina->clear();
    ui->MemoSkupina->setEnabled(false);
    if (ui->MemoDomena->isVisible())
        ui->MemoDomena->setFocus();
}

void TFormHlavni::RBSkupinaClick() {
    ui->RBDomena->setChecked(false);
    ui->MemoDomena->clear();
    ui->MemoDomena->setEnabled(false);
    ui->MemoSkupina->setEnabled(true);
    if (ui->MemoSkupina->isVisible())
        ui->MemoSkupina->setFocus();
}

void TFormHlavni::BtnNastaveniSestaveniClick() {
    ui->BtnNastaveniSestaveni->hide();
    ui->BtnNastaveniSestaveniStorno->show();
    ui->DatePickerSestaveno->setDate(Clock::today());
}

void TFormHlavni::BtnNastaveniSestaveniStornoClick() {
    // Only the screen changes now. The stored date goes when the owner it
    // was loaded from is saved: whatever name is typed meanwhile (the
    // covered button can be reached with Tab in the add mode), no other
    // owner's date is touched.
    ui->BtnNastaveniSestaveni->show();
    ui->BtnNastaveniSestaveniStorno->hide();
    m_buildDateWithdrawn = true;
}

// The record commands: Add, Edit, Save and the deletions
void TFormHlavni::BtnUlozitClick() {
    saveOwner();
}

namespace {

// The record about to be written over, read from files just taken; nothing
// when the user keeps them.
Result<std::optional<OwnerRecordValue>> readTaken(const QString& owner,
                                                  const QList<FileDigest::FileRead>& files) {
    Result<OwnerRecordValue> read = RecordReader::readReadable(owner, files);
    if (!read)
        return read.failure();
    return std::optional<OwnerRecordValue>(std::move(read).value());
}

} // namespace

Result<std::optional<OwnerRecordValue>> TFormHlavni::confirmWriteOver(const QString& owner) {
    using Kept = std::optional<OwnerRecordValue>;
    if (!m_loadedOwner.isEmpty() && owner == m_loadedOwner) {
        // Files as they were loaded hold the kept record; otherwise the
        // bytes just taken for the fingerprint tell what they hold.
        const Result<OwnerFingerprint::Taken> now = OwnerFingerprint::takeWithFiles(owner);
        if (!now)
            return now.failure();
        if (now->digest == m_loadedFingerprint) {
            if (m_loadedRecord && m_loadedRecord->owner == owner)
                return m_loadedRecord;
        } else if (!askWriteOver(this, MainWindowTexts::OwnerChangedOnDiskTitle,
                                 MainWindowTexts::OwnerChangedOnDisk)) {
            return Kept();
        }
        return readTaken(owner, now->files);
    }
    // Field files left without their owner-list file are still someone's
    // data; detail files written for this new owner before Add are not.
    const Result<bool> stored = OwnerStore::isStored(owner);
    if (!stored)
        return stored.failure();
    if (!*stored)
        return Kept(RecordReader::withoutFiles(owner));
    if (!askWriteOver(this, MainWindowTexts::OverwriteStoredOwnerTitle,
                      MainWindowTexts::OverwriteStoredOwner))
        return Kept();
    const Result<OwnerFingerprint::Taken> taken = OwnerFingerprint::takeWithFiles(owner);
    if (!taken)
        return taken.failure();
    return readTaken(owner, taken->files);
}

OwnerRecordValue TFormHlavni::recordToStore(const QString& owner) const {
    OwnerRecordValue record = RecordWriter::asStored(m_record->gather());
    record.owner = owner;
    return record;
}

bool TFormHlavni::saveOwner() {
    bool saved = false;
    reportErrors(this, [this, &saved]() -> Status {
        RecordWriter::prepareFolders();
        const QString owner = ui->MemoMajitel->text();
        if (!acceptOwnerName(this, owner))
            return {};
        // No other copy writes between the check below and the last rename,
        // nor before the fingerprint of what this save wrote is taken.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held;
        const Result<std::optional<OwnerRecordValue>> confirmed = confirmWriteOver(owner);
        if (!confirmed)
            return confirmed.failure();
        const std::optional<OwnerRecordValue>& before = *confirmed;
        if (!before)
            return {};
        // Every change of the save is put in place at once, or none: an
        // owner-list file in the wrong folder goes with them, and a build
        // date withdrawn on the screen leaves the files with the record it
        // was loaded from, and with no other.
        QStringList alsoRemoved{QLatin1String(OwnerRecord::ownerListSuffix())};
        const bool withdrawDate = m_buildDateWithdrawn && !buildDateSet() && owner == m_loadedOwner;
        if (withdrawDate)
            alsoRemoved.append(QStringLiteral("_Sestaveno.ext"));
        const OwnerRecordValue stored = recordToStore(owner);
        const Result<RecordWriter::Outcome> done = OwnerStore::save(stored, alsoRemoved);
        if (!done)
            return done.failure();
        m_record->showWritten(stored, *done);
        OwnerRecordValue after = RecordReader::afterWrite(*before, stored, *done);
        setWindowTitle(held("OpenedOwner") + QLatin1Char(' ') + owner);
        // The name passed the check above.
        for (const ComponentSlot& slot : componentSlots())
            if (!TextFile::exists(*OwnerRecord::dataPath(owner, slot.warrantyFile())))
                m_record->showWarrantyStatus(slot, std::nullopt);
        updateDetailButtons();
        enterWorkMode(WorkMode::SelectOwner);
        const Status remembered = rememberLoadedOwner(owner);
        if (!remembered)
            return remembered.failure();
        m_loadedRecord = std::move(after);
        saved = true;
        return {};
    });
    return saved;
}

void TFormHlavni::BtnPridatClick() {
    reportErrors(this, [this]() -> Status {
        RecordWriter::prepareFolders();
        const QString owner = ui->MemoMajitel->text();
        // A refused name, No to writing over a stored owner, or another
        // copy writing, keeps every value in the inputs for another try.
        if (!acceptOwnerName(this, owner))
            return {};
        {
            const WriterLock lock;
            if (const Status held = lock.require(); !held)
                return held;
            const Result<std::optional<OwnerRecordValue>> confirmed = confirmWriteOver(owner);
            if (!confirmed)
                return confirmed.failure();
            if (!*confirmed)
                return {};
            const OwnerRecordValue stored = recordToStore(owner);
            const Result<RecordWriter::Outcome> done = OwnerStore::save(stored);
            if (!done)
                return done.failure();
            m_record->showWritten(stored, *done);
        }
        ui->BtnPridat->hide();
        ui->BtnUpravit->show();
        ui->BtnNovyMajitel->click();
        return {};
    });
}

void TFormHlavni::BtnUpravitClick() {
    const QString owner = ui->MemoMajitel->text();
    if (!OwnerRecord::isSafeName(owner)) {
        showMessage(this, held("MissingOwnerNameTitle"), held(MainWindowTexts::OwnerNameNotUsable),
                    QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    setWindowTitle(held("FormCaptionEditOwner"));
    // The lists show the record as loaded or last saved, not the files
    // again; a name without one shows them as for an owner without files.
    const OwnerRecordValue loaded = m_loadedRecord && m_loadedRecord->owner == owner
                                        ? *m_loadedRecord
                                        : RecordReader::withoutFiles(owner);
    m_record->enableForEdit(loaded);
    enterWorkMode(WorkMode::EditCurrentOwner);
}

void TFormHlavni::BtnSmazatClick() {
    reportErrors(this, [this]() -> Status {
        const QString owner = ui->MemoMajitel->text();
        if (!OwnerRecord::isSafeName(owner)) {
            if (!owner.isEmpty())
                showMessage(this, held("MissingOwnerNameTitle"), held(MainWindowTexts::OwnerNameNotUsable),
                            QMessageBox::Warning, QMessageBox::Ok);
            return {};
        }
        const QString ownerList = *OwnerRecord::ownerListPath(owner);
        if (!TextFile::exists(ownerList))
            return {};
        if (showMessage(this, held("DeleteSelectedOwnerTitle"), held("DeleteSelectedOwner"),
                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) != QMessageBox::Yes)
            return {};
        // Every file of the record at once, or none when one stands in the way.
        const Result<QStringList> kept = OwnerStore::remove(owner);
        if (!kept)
            return kept.failure();
        if (!kept->isEmpty()) {
            showError(this, held(MainWindowTexts::OwnerFilesNotDeleted) + QLatin1Char('\r') +
                                kept->join(QLatin1Char('\r')));
            return {};
        }
        m_loadedRecord.reset();
        returnToStart();
        for (QLabel* mode : {ui->Label30, ui->Label31, ui->Label32})
            mode->hide();
        offerSelectionAtStart(true);
        return {};
    });
}

void TFormHlavni::Smazatve1Click() {
    reportErrors(this, [this]() -> Status {
        // An unusable base is refused before the question.
        if (const Status checked = Folders::check(); !checked)
            return checked;
        const Result<QString> setupFolderMade = UpdateSetup::downloadFolder();
        if (!setupFolderMade)
            return setupFolderMade.failure();
        const QString setupFolder = *setupFolderMade;
        const QString documents = withoutSlash(Folders::documentsFolder());
        if (!QFileInfo(documents).isDir())
            return {};
        if (showMessage(this, held("DeleteAllItemsTitle"), held("DeleteAllItems"), QMessageBox::Critical,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return {};
        // The deletion runs on a thread of its own under the panel: the
        // window stays painted but takes no input, as while it waited for
        // the deletion itself, and goes on at the job's end.
        ui->Panel1->show();
        ui->Panel1->raise();
        m_inputBlock = std::make_unique<UserInputBlock>();
        auto* job = new DeleteAllJob(this);
        connect(job, &DeleteAllJob::finished, this, [this, job, documents, setupFolder] {
            job->deleteLater();
            m_inputBlock.reset();
            ui->Panel1->hide();
            reportErrors(
                this, [&]() -> Status { return everythingDeleted(job->result(), documents, setupFolder); });
        });
        job->start();
        return {};
    });
}

Status TFormHlavni::everythingDeleted(const Result<std::vector<Failure>>& removed, const QString& documents,
                                      const QString& setupFolder) {
    if (!removed)
        return removed.failure();
    std::vector<Failure> kept = *removed;
    m_loadedRecord.reset();
    // Only what the update window saved goes, then the folder if that
    // left it empty: files the user put there stay.
    if (QFileInfo(withoutSlash(setupFolder)).isDir()) {
        const QString setup = setupFolder + UpdateSetup::programName();
        if (const Status removed = TextFile::removeFile(setup); !removed)
            kept.push_back(removed.failure());
        QDir().rmdir(setupFolder);
    }
    if (kept.empty()) {
        showInfo(this, held("DeletedAllInfo"));
    } else {
        // Each failure names what is left, readably whatever its bytes.
        QStringList lines{held(MainWindowTexts::DeleteAllIncomplete)};
        for (const Failure& failure : kept)
            lines.append(failure.message());
        showError(this, lines.join(QLatin1Char('\r')));
    }
    emit startWindowRequested();
    hide();
    if (QFileInfo(documents).isDir())
        return {};
    offerOwnerSelection(false);
    const QString text = held("FirstUseAfterDelete1") + QStringLiteral("\r\r") + held("FirstUseAfterDelete2");
    const QMessageBox::StandardButton answer =
        showMessage(this, held("FirstUseAfterDeleteTitle"), text, QMessageBox::Warning,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        emit newOwnerRequested();
    else if (answer == QMessageBox::No)
        emit backupImportRequested();
    return {};
}

// Menu commands: ending, printing, importing and help
// Enabled only with an opened owner, so nothing is unsaved: no close
// question. The program's exit path frees the window.
void TFormHlavni::Konec3Click() {
    AppExit::terminate();
}

void TFormHlavni::TiskSeznamuClick() {
    OwnerListPrint::run(this, m_record->gather(), MainWindowTexts::exportTexts(), currentLanguage());
}

void TFormHlavni::Importovatdetekovandata1Click() {
    m_importer.run(
        this, [this](const HardwareList::Import& imported) { takeImport(imported); },
        heldTexts(HardwareListImporter::texts()));
}

void TFormHlavni::Tematanpovdy1Click() {
    Links::openHelp(this, currentLanguage());
}

void TFormHlavni::Domovskstrnka1Click() {
    Links::openHomePage(this, currentLanguage());
}
