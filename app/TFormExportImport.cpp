#include "app/TFormExportImport.h"

#include "app/BackupPassword.h"
#include "app/DesignTexts.h"
#include "app/WindowPlacement.h"
#include "common/AppExit.h"
#include "common/DialogService.h"
#include "common/Folders.h"
#include "common/MessageService.h"
#include "common/ShellService.h"
#include "common/TextFile.h"
#include "common/Widgets.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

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
     "Soubor \"Transfer.tsd\" není ve stejném adresáři jako soubor \"Transfer.tsa\"! Zkopírujte jej do "
     "stejného adresáře a zkuste to znova.",
     "", TextProperty::Held},
};

const QString kDataSuffix = QStringLiteral(".tsa");
const QString kDocumentsSuffix = QStringLiteral(".tsd");

QProgressBar* gauge(QWidget* parent, const char* name) {
    auto* bar = named(new QProgressBar(parent), name);
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(true);
    bar->setAlignment(Qt::AlignCenter);
    bar->hide();
    return bar;
}

QLabel* label(QWidget* parent, const char* name) {
    auto* text = named(new QLabel(parent), name);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    return text;
}

} // namespace

TextTable TFormExportImport::texts() {
    return kTexts;
}

TFormExportImport::TFormExportImport(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FormExportImport"));

    Label1 = label(this, "Label1");
    Label2 = label(this, "Label2");
    Label3 = label(this, "Label3");
    Label4 = label(this, "Label4");
    QFont bold = Label4->font();
    bold.setBold(true);
    Label4->setFont(bold);
    Label4->setAlignment(Qt::AlignCenter);
    GaugeSoubory = gauge(this, "GaugeSoubory");
    GaugeCelkem = gauge(this, "GaugeCelkem");
    BtnExportovat = named(new QPushButton(this), "BtnExportovat");
    BtnImportovat = named(new QPushButton(this), "BtnImportovat");
    BtnZavrit = named(new QPushButton(this), "BtnZavrit");
    BtnImportovat->setAutoDefault(false);
    BtnZavrit->setAutoDefault(false);
    BtnExportovat->setDefault(true);
    applyDesignTexts(this, kTexts);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnExportovat);
    buttons->addWidget(BtnImportovat);
    buttons->addStretch();
    buttons->addWidget(BtnZavrit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addSpacing(6);
    layout->addWidget(Label4);
    layout->addStretch();
    layout->addWidget(GaugeSoubory);
    layout->addWidget(GaugeCelkem);
    layout->addLayout(buttons);
    setFixedWidth(440);
    resize(440, 320);

    connect(BtnExportovat, &QPushButton::clicked, this, &TFormExportImport::BtnExportovatClick);
    connect(BtnImportovat, &QPushButton::clicked, this, &TFormExportImport::BtnImportovatClick);
    connect(BtnZavrit, &QPushButton::clicked, this, &TFormExportImport::BtnZavritClick);
    reportErrors(this, [this] { FormCreate(); });
}

void TFormExportImport::FormCreate() {
    m_texts = applyTextTable(this, kTexts, LanguageFile::current());
    BtnZavrit->setFocus();
    BtnExportovat->setEnabled(QFileInfo(Folders::documentsFolder()).isDir());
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
    if (BtnZavrit->isEnabled())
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
    for (QPushButton* button : {BtnExportovat, BtnImportovat, BtnZavrit})
        button->setEnabled(!busy);
}

void TFormExportImport::showGauges() {
    GaugeSoubory->setValue(0);
    GaugeCelkem->setValue(0);
    GaugeSoubory->show();
    GaugeCelkem->show();
}

void TFormExportImport::hideGauges() {
    GaugeSoubory->hide();
    GaugeCelkem->hide();
}

void TFormExportImport::ZipForge1OverallProgress(double progress) {
    GaugeSoubory->setValue(qRound(progress));
    // Repaint the window; clicks and keys wait until the work is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormExportImport::ZipForge1FileProgress(double progress) {
    GaugeCelkem->setValue(qRound(progress));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFormExportImport::BtnExportovatClick() {
    bool written = false;
    reportErrors(this, [&] {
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
        for (const auto& [suffix, folder] :
             {std::pair{kDataSuffix, dataFolder}, std::pair{kDocumentsSuffix, documentsFolder}}) {
            showGauges();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            BackupArchive::write(base + suffix, folder, password, archiveProgress());
            hideGauges();
        }
        written = true;
    });
    hideGauges();
    setBusy(false);
    if (written)
        accept();
}

void TFormExportImport::BtnImportovatClick() {
    bool restored = false;
    reportErrors(this, [&] {
        const QString dataFolder = Folders::dataFolder();
        const QString documentsFolder = Folders::documentsFolder();
        Folders::ensureFolder(dataFolder);
        Folders::ensureFolder(documentsFolder);
        if (showMessage(this, text("StartImportTitle"), text("StartImport"), QMessageBox::Question,
                        QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
            return;
        FileDialogRequest request;
        request.title = text("TitleImport");
        request.directory = personalDocumentsFolder();
        request.filter = qtFilter(text("ExportImportMask1"));
        const QString dataArchive = DialogService::instance().openFile(this, request);
        if (dataArchive.isEmpty())
            return;
        setBusy(true);
        const QString documentsArchive = documentsArchivePath(dataArchive);
        if (!TextFile::exists(documentsArchive)) {
            showInfo(this, text("FileNotPresent"));
            return;
        }
        // Both archives are opened and checked (entry names, password)
        // before either is extracted, so a refused pair changes nothing.
        const QString password = BackupPassword::value();
        BackupArchive dataPair(dataArchive, password);
        BackupArchive documentsPair(documentsArchive, password);
        for (const auto& [archive, folder] :
             {std::pair{&dataPair, dataFolder}, std::pair{&documentsPair, documentsFolder}}) {
            showGauges();
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            archive->extractTo(folder, archiveProgress());
            hideGauges();
        }
        restored = true;
    });
    hideGauges();
    setBusy(false);
    if (restored) {
        // The new instance starts from the restored files.
        ShellService::instance().startNewInstance();
        AppExit::terminate();
    }
}

BackupArchive::Progress TFormExportImport::archiveProgress() {
    return {[this](double percent) { ZipForge1OverallProgress(percent); },
            [this](double percent) { ZipForge1FileProgress(percent); }};
}
