/*
 * Checks for and downloads a newer release of the program inside a dialog that walks through two
 * transfers. BtnZjistitClick checks that a server is set and the internet is reachable, then
 * HTTPGet1 fetches the version text. HTTPGet1DoneString compares that text with the running
 * version in Label3; if it is newer and the user agrees, startDownload has HTTPGet2 save the setup
 * program into setupDownloadFolder(). m_madeFolder is set by startDownload and read by the cancel
 * and error paths, which remove the folder only if this download created it. Every way out goes
 * through finish(), which closes the dialog as Rejected.
 */
#include "app/TFormAktualizace.h"

#include "app/HttpDownload.h"
#include "app/ProgramVersion.h"
#include "app/ui_TFormAktualizace.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/TextTableRegistry.h"
#include "core/tools/UpdateVersion.h"
#include "widgets/DesignTexts.h"
#include "widgets/Links.h"
#include "widgets/MessageService.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"
#include "widgets/platform/Connectivity.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <limits>

namespace {

// Each entry gives group, key, default text, widget name and property. Held entries have no
// widget, so text() looks them up by key for the message boxes.
const TextEntry kTexts[] = {
    {"FormAktualizace", "FormCaptionUpdates", "Aktualizace", "", TextProperty::Caption},
    {"FormAktualizace", "Title1Updates", "Aktuální verze programu:", "Label1", TextProperty::Caption},
    {"FormAktualizace", "Title2Updates", "Zjištěná verze programu:", "Label2", TextProperty::Caption},
    {"FormAktualizace", "Title3Updates", "Stahuje se nová verze programu. Prosím, čekejte...", "Label6",
     TextProperty::Caption},
    {"FormAktualizace", "Title4Updates",
     "Ujistěte se, že jste připojeni k internetu a pak stiskněte tlačítko \"Zjistit\".", "StaticText1",
     TextProperty::Caption},
    {"FormAktualizace", "ButtonTryUpdates", "Zjistit", "BtnZjistit", TextProperty::Caption},
    {"FormAktualizace", "ButtonCloseUpdates", "Zavřít", "BtnZavrit", TextProperty::Caption},
    {"FormAktualizace", "ButtonTryHintUpdates",
     "Klikněte na toto tlačítko, pokud chcete zjistit, zda na internetu existuje nová verze programu",
     "BtnZjistit", TextProperty::Hint},
    {"FormAktualizace", "ButtonCloseHintUpdates", "Klikněte na toto tlačítko pro zavření dialogu",
     "BtnZavrit", TextProperty::Hint},
    {"FormAktualizace", "ButtonCancelUpdates", "Storno", "BtnStorno", TextProperty::Caption},
    {"FormAktualizace", "ButtonCancelHintUpdates",
     "Klikněte na toto tlačítko pro přerušení zjišťování nebo stahování", "BtnStorno", TextProperty::Hint},
    {"Dialogs", "NotConnectedToInternet", "Nejste připojeni k internetu. Připojte se a zkuste to znova.", "",
     TextProperty::Held},
    {"Dialogs", "NotConnectedToInternetTitle", "Nejste připojeni k internetu.", "", TextProperty::Held},
    {"Dialogs", "NotExistNewer", "Na internetu neexistuje novější verze než Vaše ", "", TextProperty::Held},
    {"Dialogs", "ExistNewer", "Na internetu existuje novější verze! Chcete ji stáhnout a uložit na plochu?",
     "", TextProperty::Held},
    {"Dialogs", "ExistNewerTitle", "Nová verze", "", TextProperty::Held},
    {"Dialogs", "FileSaved1", "Soubor ", "", TextProperty::Held},
    {"Dialogs", "FileSaved2",
     " byl uložen na Vaši plochu. Ukončete program a spusťte nově uložený instalátor pro aktualizaci.", "",
     TextProperty::Held},
    {"Dialogs", "DownloadCorrupted",
     "Stahování bylo z neznámého důvodu přerušeno! Zkuste soubor stáhnout znova.", "", TextProperty::Held},
    {"Dialogs", "DownloadCorruptedTitle", "Chyba při stahování", "", TextProperty::Held},
    {"Dialogs", "NoUpdateServer",
     "Adresa serveru s aktualizacemi není nastavena, a proto nelze zjistit, zda existuje nová verze. Adresy "
     "se nastavují v souboru Settings.ini v sekci [Servers].",
     "", TextProperty::Held},
};

} // namespace

// The registration at file scope hands this table to TextTableRegistry under the class name, so
// the texts are known before any window exists.
TextTable TFormAktualizace::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormAktualizace", &TFormAktualizace::texts);

Result<QString> TFormAktualizace::setupDownloadFolder() {
    return UpdateSetup::downloadFolder();
}

// With CustomizeWindowHint and only WindowTitleHint, the title bar has no close button, so
// reject() is the only other way to close the window. Both downloaders are children of the dialog
// and are destroyed with it.
TFormAktualizace::TFormAktualizace(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormAktualizace>()) {
    ui->setupUi(this);
    HTTPGet1 = new HttpDownload(this);
    HTTPGet1->setObjectName(QStringLiteral("HTTPGet1"));
    HTTPGet2 = new HttpDownload(this);
    HTTPGet2->setObjectName(QStringLiteral("HTTPGet2"));
    applyDesignTexts(this, kTexts);

    connect(ui->BtnZjistit, &QPushButton::clicked, this, &TFormAktualizace::BtnZjistitClick);
    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormAktualizace::BtnZavritClick);
    connect(ui->BtnStorno, &QPushButton::clicked, this, &TFormAktualizace::BtnStornoClick);
    connect(HTTPGet1, &HttpDownload::doneString, this, &TFormAktualizace::HTTPGet1DoneString);
    connect(HTTPGet1, &HttpDownload::error, this, &TFormAktualizace::HTTPGet1Error);
    connect(HTTPGet2, &HttpDownload::progress, this, &TFormAktualizace::HTTPGet2Progress);
    connect(HTTPGet2, &HttpDownload::doneFile, this, &TFormAktualizace::HTTPGet2DoneFile);
    connect(HTTPGet2, &HttpDownload::error, this, &TFormAktualizace::HTTPGet2Error);
    // The check view: the prompt and two buttons are shown; labels, gauge and Storno stay hidden
    // until a download starts.
    FormCreate();
}

TFormAktualizace::~TFormAktualizace() = default;

void TFormAktualizace::FormCreate() {
    // Label3 stays hidden but holds the running version; HTTPGet1DoneString compares with it and
    // quotes it.
    ui->Label3->setText(programVersion());
    ui->StaticText1->show();
    ui->BtnZjistit->show();
    ui->BtnZavrit->show();
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->Label1, ui->Label2, ui->Label3, ui->Label4,
                                                           ui->Label5, ui->Label6, ui->Gauge1, ui->BtnStorno})
        hidden->hide();
}

// Only a show requested by the program reapplies the texts and placement, not one the window
// system causes, such as restoring a minimised window.
void TFormAktualizace::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormAktualizace::FormShow() {
    // The language can change between openings, so the texts are read again on every show, not
    // once in the constructor.
    m_texts = applyTextTable(this, kTexts, LanguageFile::current());
    WindowPlacement::centreOver(this, startWindow());
}

QString TFormAktualizace::text(const char* key) const {
    return keptText(m_texts, kTexts, key);
}

// When this returns false the window is already closing, so callers must return at once.
bool TFormAktualizace::serverIsSet(const QUrl& address) {
    if (Links::isRealServer(address))
        return true;
    // Saying so beats a download error that no server could ever answer.
    showInfo(this, text("NoUpdateServer"));
    finish();
    return false;
}

// The server check comes first: without an address, a connection is of no use.
void TFormAktualizace::BtnZjistitClick() {
    if (!serverIsSet(Links::versionFile()))
        return;
    if (!IsInternetConnected()) {
        showMessage(this, text("NotConnectedToInternetTitle"), text("NotConnectedToInternet"),
                    QMessageBox::Critical, QMessageBox::Ok);
        return;
    }
    // Disabling both buttons blocks a second request and, through reject(), Esc while the text is
    // fetched.
    ui->BtnZjistit->setEnabled(false);
    ui->BtnZavrit->setEnabled(false);
    ui->BtnStorno->show();
    HTTPGet1->fetchText(Links::versionFile());
}

void TFormAktualizace::BtnZavritClick() {
    finish();
}

void TFormAktualizace::BtnStornoClick() {
    HTTPGet1->abort();
    HTTPGet2->abort();
    // The setup being written is discarded; a folder made for it alone goes
    // too, while one holding anything is left as it is.
    if (const Result<QString> folder = setupDownloadFolder(); m_madeFolder && folder)
        QDir().rmdir(*folder);
    finish();
}

// BtnZavrit is disabled during the version check and hidden during the download, so Esc does
// nothing in either phase.
void TFormAktualizace::reject() {
    if (ui->BtnZavrit->isEnabled() && !ui->BtnZavrit->isHidden())
        finish();
}

void TFormAktualizace::finish() {
    QDialog::done(QDialog::Rejected);
}

// Label4 shows the trimmed text, but compare receives the raw bytes.
void TFormAktualizace::HTTPGet1DoneString(const QByteArray& result) {
    ui->BtnStorno->hide();
    ui->Label4->setText(QString::fromUtf8(result).trimmed());
    switch (UpdateVersion::compare(ui->Label3->text(), result)) {
    // Unreadable reuses the fetch-failure path, so the user gets the same warning as for a network
    // error.
    case UpdateVersion::Verdict::Unreadable:
        // An error page or any other text is no version: the request failed.
        HTTPGet1Error();
        return;
    case UpdateVersion::Verdict::NotNewer:
        showInfo(this, text("NotExistNewer") + QLatin1Char(' ') + ui->Label3->text() + QLatin1Char('.'));
        finish();
        return;
    case UpdateVersion::Verdict::Newer:
        break;
    }
    if (showMessage(this, text("ExistNewerTitle"), text("ExistNewer"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        finish();
        return;
    }
    // The setup address is checked separately from the version file, because it may be unset even
    // when the version file's address is real.
    if (serverIsSet(Links::setupProgram()))
        startDownload();
}

void TFormAktualizace::HTTPGet1Error() {
    ui->BtnStorno->hide();
    showMessage(this, text("DownloadCorruptedTitle"), text("DownloadCorrupted"), QMessageBox::Warning,
                QMessageBox::Ok);
    finish();
}

// Switches to the download view: labels and gauge are shown, check and close buttons hidden.
void TFormAktualizace::startDownload() {
    ui->Gauge1->setMinimum(0);
    ui->Gauge1->setValue(0);
    ui->Gauge1->show();
    ui->StaticText1->hide();
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label4, ui->Label5})
        label->show();
    ui->Label5->setText(QStringLiteral("0 KB"));
    ui->Label6->show();
    ui->BtnZjistit->hide();
    ui->BtnZavrit->hide();
    // Cancelling is the one way out of a download.
    ui->BtnStorno->show();
    ui->BtnStorno->setEnabled(true);
    QString folder;
    // reportErrors tells the user about a returned failure and yields false; the window then
    // closes without downloading.
    const bool ok = reportErrors(this, [&]() -> Status {
        const Result<QString> made = setupDownloadFolder();
        if (!made)
            return made.failure();
        folder = *made;
        // The folder path ends in a slash; chopping it makes QFileInfo test the folder itself. For
        // example, "D/Setup/" tests "D/Setup", and m_madeFolder is true only if that did not exist
        // before this download.
        m_madeFolder = !QFileInfo::exists(folder.chopped(1));
        // Not told by itself: a folder that cannot be made fails the
        // download when it opens its file, and the download's failure is
        // what the user is told.
        static_cast<void>(Folders::ensureFolder(folder));
        return {};
    });
    if (!ok) {
        finish();
        return;
    }
    // The file goes to the folder plus the setup's fixed name, replacing an earlier setup there
    // only if this download succeeds.
    HTTPGet2->fetchFile(Links::setupProgram(), folder + UpdateSetup::programName());
}

void TFormAktualizace::HTTPGet2Progress(qint64 totalSize, qint64 readed) {
    // Whole kilobytes by integer division: 1500 bytes read shows "1 KB".
    ui->Label5->setText(QString::number(readed / 1024) + QStringLiteral(" KB"));
    if (totalSize <= 0) {
        // No size announced (chunked): the gauge shows that work goes on.
        ui->Gauge1->setRange(0, 0);
        return;
    }
    // The gauge holds int: a size beyond it is counted in larger units.
    int shift = 0;
    // Example: 5368709120 bytes exceeds the int maximum; shift 1 gives 2684354560, still too
    // large; shift 2 gives 1342177280, which fits. Both maximum and value are then shifted by 2.
    while ((totalSize >> shift) > std::numeric_limits<int>::max())
        ++shift;
    ui->Gauge1->setMinimum(0);
    ui->Gauge1->setMaximum(int(totalSize >> shift));
    // Clamping to totalSize keeps the value within the maximum even when more bytes arrive than
    // were announced.
    ui->Gauge1->setValue(int(qBound<qint64>(0, readed, totalSize) >> shift));
}

void TFormAktualizace::HTTPGet2DoneFile(const QString& fileName, qint64) {
    ui->BtnStorno->hide();
    // A maximum of 0 is the busy state set by HTTPGet2Progress for an unannounced size.
    if (ui->Gauge1->maximum() == 0) {
        // A chunked download ends with a full gauge as well.
        ui->Gauge1->setRange(0, 1);
        ui->Gauge1->setValue(1);
    }
    // Only the file name is quoted, not its full path; FileSaved2 tells the user the file is on
    // the desktop.
    showInfo(this, text("FileSaved1") + QStringLiteral(" \"") + QFileInfo(fileName).fileName() +
                       QStringLiteral("\" ") + text("FileSaved2"));
    finish();
}

void TFormAktualizace::HTTPGet2Error() {
    ui->BtnStorno->hide();
    showMessage(this, text("DownloadCorruptedTitle"), text("DownloadCorrupted"), QMessageBox::Warning,
                QMessageBox::Ok);
    // The failed download discarded what it wrote; an earlier setup in the
    // folder was never replaced and stays. A folder made for this download
    // alone goes too.
    if (const Result<QString> folder = setupDownloadFolder(); m_madeFolder && folder)
        QDir().rmdir(*folder);
    finish();
}
