#include "app/TFormExportImport.h"

#include "app/BackupJob.h"
#include "app/BackupPasswordPrompt.h"
#include "app/ui_TFormExportImport.h"
#include "common/AppExit.h"
#include "common/Folders.h"
#include "common/MessageText.h"
#include "common/TextFile.h"
#include "common/TextTableRegistry.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/BackupTexts.h"
#include "core/backup/ProgressReporter.h"
#include "widgets/DesignTexts.h"
#include "widgets/DialogService.h"
#include "widgets/MessageService.h"
#include "widgets/ShellService.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QShowEvent>
#include <algorithm>

namespace {

const TextEntry kTexts[] = {
    {"FormExportImport", "Caption", "Export/Import", "", TextProperty::Caption},
    {"FormExportImport", "Label1",
     "Pomocí tohoto okna můžete lehce vytvářet zálohy, případně použít vytvořené soubory pro jejich "
     "přenesení na jiný počítač.",
     "Label1", TextProperty::Caption},
    {"FormExportImport", "Label2",
     "To můžete s výhodou použít například v případě, že máte dva počítače (doma a v práci) a chcete mít "
     "aktuální data vždy na obou současně.",
     "Label2", TextProperty::Caption},
    {"FormExportImport", "Label3",
     "Tlačítkem Exportovat vytvoříte dva soubory, které si můžete zkopírovat například na přenosný disk a po "
     "přenesení k druhému počítači použijete k načtení tlačítko Importovat.",
     "Label3", TextProperty::Caption},
    {"FormExportImport", "Label4",
     "Pozor - soubory se vždy přepisují! Po úspěšném dokončení importu bude program restartován.", "Label4",
     TextProperty::Caption},
    {"FormExportImport", "ButtonExport", "Exportovat...", "BtnExportovat", TextProperty::Caption},
    {"FormExportImport", "ButtonImport", "Importovat...", "BtnImportovat", TextProperty::Caption},
    {"FormExportImport", "ButtonClose", "Zavřít", "BtnZavrit", TextProperty::Caption},
    {"FormExportImport", "ButtonExportHint", "Klikněte na toto tlačítko pro vytvoření záložních souborů",
     "BtnExportovat", TextProperty::Hint},
    {"FormExportImport", "ButtonImportHint", "Klikněte na toto tlačítko pro načtení zálohy ze souborů",
     "BtnImportovat", TextProperty::Hint},
    {"FormExportImport", "ButtonCloseHint", "Klikněte na toto tlačítko pro zavření okna", "BtnZavrit",
     TextProperty::Hint},
    {"Dialogs", "StartImport", "Chcete spustit import? Stávající soubory (pokud existují) budou přepsány.",
     "", TextProperty::Held},
    {"Dialogs", "StartImportTitle", "Importovat", "", TextProperty::Held},
    {"Dialogs", "TitleExport", "Exportovat", "", TextProperty::Held},
    {"Dialogs", "TitleImport", "Importovat", "", TextProperty::Held},
    {"Dialogs", "ExportImportMask1", "Soubory *.tsa|*.tsa", "", TextProperty::Held},
    {"Dialogs", "FileNotPresent",
     "Soubor \"%1\" není ve stejném adresáři jako soubor \"%2\"! Zkopírujte jej do stejného adresáře a "
     "zkuste to znova.",
     "", TextProperty::Held},
    {"FormExportImport", "PasswordTitle", "Heslo zálohy", "", TextProperty::Held},
    {"FormExportImport", "PasswordPrompt",
     "Archiv \"%1\" nelze otevřít heslem záloh. Zadejte heslo, se kterým byla záloha vytvořena:", "",
     TextProperty::Held},
};

const QString kDataSuffix = QStringLiteral(".tsa");
const QString kDocumentsSuffix = QStringLiteral(".tsd");

} // namespace

TextTable TFormExportImport::texts() {
    // The window's own texts, then every message the archives can report.
    static const std::vector<TextEntry> all = [] {
        std::vector<TextEntry> entries(std::begin(kTexts), std::end(kTexts));
        const TextTable archive = BackupArchive::texts();
        entries.insert(entries.end(), archive.begin(), archive.end());
        return entries;
    }();
    return all;
}

static const TextTableRegistry::Registration registration("TFormExportImport", &TFormExportImport::texts);

// The restore under way: the pair and its folders, the passwords known and
// those each archive refused, the archive being opened and the password
// tried on it, the archives opened so far (shared with the restore's work).
struct TFormExportImport::Restore {
    std::array<QString, 2> archives;
    std::array<QString, 2> folders;
    QStringList passwords;
    std::array<QSet<QString>, 2> refused;
    size_t index = 0;
    QString trying;
    std::shared_ptr<std::array<std::unique_ptr<BackupArchive>, 2>> opened =
        std::make_shared<std::array<std::unique_ptr<BackupArchive>, 2>>();
};

TFormExportImport::TFormExportImport(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormExportImport>()) {
    ui->setupUi(this);
    applyDesignTexts(this, kTexts);

    connect(ui->BtnExportovat, &QPushButton::clicked, this, &TFormExportImport::BtnExportovatClick);
    connect(ui->BtnImportovat, &QPushButton::clicked, this, &TFormExportImport::BtnImportovatClick);
    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormExportImport::BtnZavritClick);
    m_showLater.setSingleShot(true);
    connect(&m_showLater, &QTimer::timeout, this, &TFormExportImport::setPending);
    FormCreate();
}

TFormExportImport::~TFormExportImport() {
    // A job still running is waited for before anything of the window goes.
    m_job.reset();
}

void TFormExportImport::FormCreate() {
    hideGauges();
    m_texts = applyTextTable(this, texts(), LanguageFile::current());
    ui->BtnZavrit->setFocus();
    ui->BtnExportovat->setEnabled(QFileInfo(Folders::documentsFolder()).isDir());
}

QString TFormExportImport::text(const char* key) const {
    return m_texts.value(QString::fromLatin1(key));
}

void TFormExportImport::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        WindowPlacement::centreOver(this, parentWidget());
}

void TFormExportImport::closeEvent(QCloseEvent* event) {
    if (m_busy)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void TFormExportImport::reject() {
    if (ui->BtnZavrit->isEnabled())
        BtnZavritClick();
}

void TFormExportImport::BtnZavritClick() {
    if (!m_busy)
        QDialog::reject();
}

QString TFormExportImport::exportBaseName(const QString& chosen) {
    if (chosen.endsWith(kDataSuffix, Qt::CaseInsensitive))
        return chosen.chopped(kDataSuffix.size());
    return chosen;
}

QString TFormExportImport::documentsArchivePath(const QString& dataArchive) {
    if (dataArchive.endsWith(kDataSuffix, Qt::CaseInsensitive)) {
        // ".tsa" -> ".tsd", ".TSA" -> ".TSD": a pair copied from Windows may be in capitals.
        const QChar last = dataArchive.back();
        return dataArchive.chopped(1) + (last.isUpper() ? QLatin1Char('D') : QLatin1Char('d'));
    }
    const QFileInfo info(dataArchive);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() || info.completeBaseName().isEmpty()
                             ? dataArchive
                             : dataArchive.chopped(suffix.size() + 1);
    return base + kDocumentsSuffix;
}

QString TFormExportImport::personalDocumentsFolder() const {
    // DocumentsFolder is the personal documents folder + "Tessaro/".
    return QFileInfo(QDir::cleanPath(Folders::documentsFolder())).path() + QLatin1Char('/');
}

void TFormExportImport::setBusy(bool busy) {
    m_busy = busy;
    for (QPushButton* button : {ui->BtnExportovat, ui->BtnImportovat, ui->BtnZavrit})
        button->setEnabled(!busy);
}

void TFormExportImport::showGauges() {
    for (QProgressBar* gauge : {ui->GaugeSoubory, ui->GaugeCelkem})
        gauge->setValue(0);
    ui->LabelPrubeh->clear();
    m_count.reset();
    m_pending = {};
    m_shownPhase.reset();
    ui->GaugeSoubory->show();
    ui->GaugeCelkem->show();
    ui->LabelPrubeh->show();
}

void TFormExportImport::hideGauges() {
    m_showLater.stop();
    m_count.reset();
    m_pending = {};
    ui->GaugeSoubory->hide();
    ui->GaugeCelkem->hide();
    ui->LabelPrubeh->hide();
}

void TFormExportImport::showPending(bool now) {
    // The values change at most every 40 ms, the engine's reporting
    // interval: QProgressBar paints itself at
    // once on every change it can show, which per file cost many times the
    // work. They are set once the reports of this turn are all in, so the
    // two bars and the count stand together, and when 40 ms have passed
    // since the last time, even when nothing more is reported. The window
    // itself paints whenever it is asked to, the bars with it.
    if (!now) {
        if (!m_showLater.isActive()) {
            const qint64 interval = ProgressReporter::kInterval.count();
            const qint64 since = m_eventsTimer.isValid() ? m_eventsTimer.elapsed() : interval;
            m_showLater.start(int(std::max<qint64>(0, interval - since)));
        }
        return;
    }
    setPending();
    // A new phase is painted before its work goes on.
    repaint();
}

void TFormExportImport::setPending() {
    m_showLater.stop();
    // The bars before the count: a bar paints the window's changes with it,
    // and a new phase's count is never shown beside the bars of the one
    // before.
    const std::array<QProgressBar*, 2> gauges{ui->GaugeSoubory, ui->GaugeCelkem};
    for (size_t i = 0; i < gauges.size(); ++i) {
        if (m_pending[i])
            gauges[i]->setValue(*m_pending[i]);
        m_pending[i].reset();
    }
    if (m_count) {
        showCount(*m_count);
        m_count.reset();
    }
    m_eventsTimer.start();
}

void TFormExportImport::setGauge(QProgressBar* gauge, double progress) {
    m_pending[gauge == ui->GaugeSoubory ? 0 : 1] = qRound(progress);
    showPending();
}

void TFormExportImport::showOverallProgress(double progress) {
    setGauge(ui->GaugeSoubory, progress);
}

void TFormExportImport::showFileProgress(double progress) {
    setGauge(ui->GaugeCelkem, progress);
}

void TFormExportImport::showCountProgress(BackupArchive::Phase phase, qint64 done, qint64 total) {
    // The count is formatted and shown when the window is painted; a new
    // phase is shown at once, as it may be a long one (the final sync).
    const bool newPhase = !m_shownPhase || *m_shownPhase != phase;
    m_count = Count{phase, done, total};
    showPending(newPhase);
}

void TFormExportImport::showCount(const Count& count) {
    const auto [phase, done, total] = count;
    m_shownPhase = phase;
    const char* key = "ProgressFinishing";
    switch (phase) {
    case BackupArchive::Phase::Checking:
        key = "ProgressChecking";
        break;
    case BackupArchive::Phase::Restoring:
        key = "ProgressRestoring";
        break;
    case BackupArchive::Phase::Writing:
        key = "ProgressWriting";
        break;
    case BackupArchive::Phase::Scanning:
        key = "ProgressScanning";
        break;
    case BackupArchive::Phase::Preparing:
        key = "ProgressPreparing";
        break;
    case BackupArchive::Phase::Finishing:
        break;
    }
    const QLocale locale;
    const QString shown = MessageText::fill(text(key), {locale.toString(done), locale.toString(total)});
    if (ui->LabelPrubeh->text() != shown)
        ui->LabelPrubeh->setText(shown);
}

void TFormExportImport::startJob(BackupJob::Work work, std::function<void(const Status&)> then) {
    m_job = std::make_unique<BackupJob>(std::move(work));
    connect(m_job.get(), &BackupJob::overallProgress, this, &TFormExportImport::showOverallProgress);
    connect(m_job.get(), &BackupJob::fileProgress, this, &TFormExportImport::showFileProgress);
    connect(m_job.get(), &BackupJob::countProgress, this, &TFormExportImport::showCountProgress);
    connect(m_job.get(), &BackupJob::finished, this, [this, then = std::move(then)](const Status& status) {
        // The job is freed once its signal has returned; the window frees it
        // at the latest.
        BackupJob* done = m_job.release();
        done->setParent(this);
        done->deleteLater();
        // The last values reported, as they stand at the end.
        showPending(true);
        then(status);
    });
    m_job->start();
}

void TFormExportImport::BtnExportovatClick() {
    if (m_busy)
        return;
    const QString dataFolder = Folders::dataFolder();
    const QString documentsFolder = Folders::documentsFolder();
    FileDialogRequest request;
    request.title = text("TitleExport");
    request.directory = personalDocumentsFolder();
    request.filter = qtFilter(text("ExportImportMask1"));
    // The dialog then asks before replacing an existing backup.
    request.defaultSuffix = QStringLiteral("tsa");
    const QString chosen = DialogService::instance().saveFile(this, request);
    if (chosen.isEmpty())
        return;
    const QString base = exportBaseName(chosen);
    const QString password = BackupPassword::value();
    setBusy(true);
    showGauges();
    // Both archives are written beside their names and put in place
    // together, so a failure leaves an earlier pair whole.
    startJob(
        [base, dataFolder, documentsFolder, password](const BackupArchive::Progress& progress) {
            return BackupArchive::writePair(base, dataFolder, documentsFolder, password, progress);
        },
        [this](const Status& written) { exportFinished(written); });
}

void TFormExportImport::exportFinished(const Status& written) {
    if (!written)
        showFailure(this, written.failure());
    hideGauges();
    setBusy(false);
    if (written)
        accept();
}

void TFormExportImport::startRestore() {
    BtnImportovatClick();
}

void TFormExportImport::BtnImportovatClick() {
    if (m_busy)
        return;
    const QString dataFolder = Folders::dataFolder();
    const QString documentsFolder = Folders::documentsFolder();
    // Not told here: declining the restore needs no folder, and the restore
    // makes each live folder again and tells its failure with the cause.
    static_cast<void>(Folders::ensureFolder(dataFolder));
    static_cast<void>(Folders::ensureFolder(documentsFolder));
    if (showMessage(this, text("StartImportTitle"), text("StartImport"), QMessageBox::Question,
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes) {
        emit importEnded();
        return;
    }
    FileDialogRequest request;
    request.title = text("TitleImport");
    request.directory = personalDocumentsFolder();
    request.filter = qtFilter(text("ExportImportMask1"));
    const QString dataArchive = DialogService::instance().openFile(this, request);
    if (dataArchive.isEmpty()) {
        emit importEnded();
        return;
    }
    setBusy(true);
    const QString documentsArchive = documentsArchivePath(dataArchive);
    if (!TextFile::exists(documentsArchive)) {
        // The names of the pair the user chose: one pass, so a "%" in a
        // name stays as it is.
        showInfo(this, text("FileNotPresent")
                           .arg(QFileInfo(documentsArchive).fileName(), QFileInfo(dataArchive).fileName()));
        endImport({}, false);
        return;
    }
    showGauges();
    m_restore = std::make_unique<Restore>();
    m_restore->archives = {dataArchive, documentsArchive};
    m_restore->folders = {dataFolder, documentsFolder};
    m_restore->passwords = {BackupPassword::value()};
    openNextArchive();
}

void TFormExportImport::openNextArchive() {
    Restore& restore = *m_restore;
    const QString path = restore.archives.at(restore.index);
    for (const QString& password : std::as_const(restore.passwords)) {
        if (restore.refused.at(restore.index).contains(password))
            continue;
        restore.trying = password;
        auto archive = std::make_shared<std::unique_ptr<BackupArchive>>();
        startJob(
            [path, password, archive](const BackupArchive::Progress& progress) -> Status {
                Result<BackupArchive> found = BackupArchive::open(path, password, progress);
                if (!found)
                    return found.failure();
                *archive = std::make_unique<BackupArchive>(std::move(*found));
                return {};
            },
            [this, archive](const Status& opened) { archiveOpened(opened, std::move(*archive)); });
        return;
    }
    // Not the configured password: perhaps the backup was written under
    // another one; the user may know it.
    BackupPasswordPrompt::Request request{text("PasswordTitle"), text("PasswordPrompt")};
    request.text = MessageText::fill(request.text, {QDir::toNativeSeparators(path)});
    const std::optional<QString> typed = BackupPasswordPrompt::instance().ask(this, request);
    if (!typed) {
        endImport({}, false);
        return;
    }
    if (!restore.passwords.contains(*typed))
        restore.passwords.append(*typed);
    restore.refused.at(restore.index).remove(*typed);
    openNextArchive();
}

void TFormExportImport::archiveOpened(const Status& opened, std::unique_ptr<BackupArchive> archive) {
    Restore& restore = *m_restore;
    if (!opened) {
        if (!opened.failure().is(BackupTexts::WrongPassword)) {
            endImport(opened, false);
            return;
        }
        restore.refused.at(restore.index).insert(restore.trying);
        openNextArchive();
        return;
    }
    restore.opened->at(restore.index) = std::move(archive);
    if (++restore.index < restore.archives.size()) {
        openNextArchive();
        return;
    }
    startJob(
        [archives = restore.opened, folders = restore.folders](const BackupArchive::Progress& progress) {
            return BackupRestore::restore(
                {{archives->at(0).get(), folders[0]}, {archives->at(1).get(), folders[1]}}, progress);
        },
        [this](const Status& restored) { restoreFinished(restored); });
}

void TFormExportImport::restoreFinished(const Status& restored) {
    if (restored || !restored.failure().is(BackupTexts::WrongPassword)) {
        endImport(restored, bool(restored));
        return;
    }
    // Its check bytes passed, its data did not: try again, asking.
    Restore& restore = *m_restore;
    for (size_t i = 0; i < restore.archives.size(); ++i) {
        const BackupArchive& archive = *restore.opened->at(i);
        if (QDir::toNativeSeparators(archive.path()) == restored.failure().path())
            restore.refused.at(i).insert(QString::fromUtf8(archive.password()));
    }
    restore.index = 0;
    restore.opened = std::make_shared<std::array<std::unique_ptr<BackupArchive>, 2>>();
    openNextArchive();
}

void TFormExportImport::endImport(const Status& status, bool restored) {
    m_restore.reset();
    if (!status)
        showFailure(this, status.failure());
    hideGauges();
    setBusy(false);
    if (restored) {
        // The new instance starts from the restored files.
        ShellService::instance().startNewInstance();
        AppExit::terminate();
    }
    emit importEnded();
}
