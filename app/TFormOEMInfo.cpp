/*
 * Builds oeminfo.ini at OemInfoFile::path() from a description field, a model field and a
 * multi-line support field, and deletes that file again. The fields open in turn: focus entering
 * the description enables the model field, any change to the model enables the support field, and
 * focus on the support field enables Generate. Generating asks before overwriting, writes the
 * bytes OemInfoFile makes from the three texts, then clears the fields and puts the example lines
 * back; deleting clears them the same way. Texts read at creation are kept in m_texts for the
 * example lines and the messages.
 */
#include "app/TFormOEMInfo.h"

#include "app/ui_TFormOEMInfo.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "common/TextTableRegistry.h"
#include "core/tools/OemInfoFile.h"
#include "widgets/DesignTexts.h"
#include "widgets/Memo.h"
#include "widgets/MessageService.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QPushButton>
#include <cerrno>

namespace {

// The same key names the Dialogs text below, so the Failure built from this kind and kTexts finds
// its message in this table.
constexpr FailureKind kNotDeleted{"OemInfoNotDeleted"};

// Held entries name no widget; FormCreate keeps the texts that applyTextTable returns, and text()
// looks them up for the example lines and the messages.
const TextEntry kTexts[] = {
    {"FormOEMInfo", "FormCaption", "oeminfo.ini", "", TextProperty::Caption},
    {"FormOEMInfo", "OEM", "Soubor oeminfo.ini", "GroupBox1", TextProperty::Caption},
    {"FormOEMInfo", "Manufacturer", "Výrobce:", "Label1", TextProperty::Caption},
    {"FormOEMInfo", "Model", "Model:", "Label2", TextProperty::Caption},
    {"FormOEMInfo", "Informations", "Informace o podpoře", "Label3", TextProperty::Caption},
    {"FormOEMInfo", "ButtonGenerate", "Vygenerovat", "BtnVygenerovat", TextProperty::Caption},
    {"FormOEMInfo", "ButtonDelete", "Smazat soubor", "BtnSmazatOEMInfo", TextProperty::Caption},
    {"FormOEMInfo", "ButtonClose", "Zavřít", "BtnZavrit", TextProperty::Caption},
    {"FormOEMInfo", "DescriptionHint", "Do tohoto pole vlože popis počítače (maximálně 27 znaků)",
     "MemoOEMPopis", TextProperty::Hint},
    {"FormOEMInfo", "ModelHint", "Do tohoto pole vložte model počítače (maximálně 27 znaků)", "MemoOEMModel",
     TextProperty::Hint},
    {"FormOEMInfo", "InfoHint",
     "Do tohoto pole vložte řádky s textem, který bude zobrazen, pokud kliknete na tlačítko \"Informace o "
     "odborné pomoci\"",
     "MemoOEMInfo", TextProperty::Hint},
    {"FormOEMInfo", "ButtonGenerateHint",
     "Klikněte na toto tlačítko pro vygenerování souboru \"oeminfo.ini\"", "BtnVygenerovat",
     TextProperty::Hint},
    {"FormOEMInfo", "ButtonDeleteHint", "Klikněte na toto tlačítko pro smazání souboru \"oeminfo.ini\"",
     "BtnSmazatOEMInfo", TextProperty::Hint},
    {"FormOEMInfo", "ButtonCloseHint", "Klikněte na toto tlačítko pro zavření dialogu", "BtnZavrit",
     TextProperty::Hint},
    {"FormOEMInfo", "Line1", "Line1=První řádek textu.", "", TextProperty::Held},
    {"FormOEMInfo", "Line2", "Line2=Druhý řádek textu.", "", TextProperty::Held},
    {"FormOEMInfo", "Line3", "LineX=Xtý řádek textu.", "", TextProperty::Held},
    {"Dialogs", "DeletedFile", "Úspěšně jste smazali soubor \"oeminfo.ini\" ze složky", "",
     TextProperty::Held},
    {"Dialogs", "FileExists", "Soubor již existuje. Chcete jej přepsat?", "", TextProperty::Held},
    {"Dialogs", "FileExistsTitle", "Přepsat soubor", "", TextProperty::Held},
    {"Dialogs", "CreatedFile", "Soubor \"oeminfo.ini\" byl vytvořen a umístěn do složky", "",
     TextProperty::Held},
    {"Dialogs", kNotDeleted.key(), "Soubor \"oeminfo.ini\" se nepodařilo smazat:", "", TextProperty::Held},
};

// Typing limit of the description and model fields, the same 27 that their hints state.
constexpr int kFieldLimit = 27;

} // namespace

TextTable TFormOEMInfo::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormOEMInfo", &TFormOEMInfo::texts);

TFormOEMInfo::TFormOEMInfo(QWidget* parent) : ToolWindow(parent), ui(std::make_unique<Ui::TFormOEMInfo>()) {
    ui->setupUi(this);
    ui->MemoOEMPopis->setTypingLimit(kFieldLimit);
    ui->MemoOEMModel->setTypingLimit(kFieldLimit);
    applyDesignTexts(this, kTexts);
    // The form's own caption; the language file's text has no colon.
    ui->Label3->setText(QStringLiteral("Informace o podpoře:"));
    // As high as the design texts need; the width is the form's.
    setFixedHeight(sizeHint().height());

    watchControls();
    // textChanged also fires on changes made by the program, so clearing a non-empty model field
    // in the handlers enables the support field again; each handler disables it afterwards.
    connect(ui->MemoOEMModel, &QLineEdit::textChanged, this, &TFormOEMInfo::MemoOEMModelChange);
    connect(ui->BtnVygenerovat, &QPushButton::clicked, this, &TFormOEMInfo::BtnVygenerovatClick);
    connect(ui->BtnSmazatOEMInfo, &QPushButton::clicked, this, &TFormOEMInfo::BtnSmazatOEMInfoClick);
    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormOEMInfo::BtnZavritClick);
    FormCreate();
}

TFormOEMInfo::~TFormOEMInfo() = default;

void TFormOEMInfo::FormCreate() {
    ui->MemoOEMPopis->setFocus();
    // Generate stays off until focus reaches the support field.
    ui->BtnVygenerovat->setEnabled(false);
    m_texts = applyTextTable(this, kTexts, LanguageFile::current());
    // Reflects whether the file exists when the window is created.
    ui->BtnSmazatOEMInfo->setEnabled(TextFile::exists(OemInfoFile::path()));
    // Must follow applyTextTable, since putExampleLines reads the Line texts from m_texts.
    putExampleLines();
}

QString TFormOEMInfo::text(const char* key) const {
    // A key that is not in the table gives an empty string.
    return m_texts.value(QString::fromLatin1(key));
}

void TFormOEMInfo::putExampleLines() {
    // Example: with nothing in the field it holds just the three example lines; if it holds "abc",
    // the three lines come first and "abc" follows on a line of its own.
    const QString lines =
        text("Line1") + QLatin1Char('\n') + text("Line2") + QLatin1Char('\n') + text("Line3");
    const QString held = ui->MemoOEMInfo->text();
    ui->MemoOEMInfo->setText(held.isEmpty() ? lines : lines + QLatin1Char('\n') + held);
}

bool TFormOEMInfo::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == ui->MemoOEMPopis)
            MemoOEMPopisEnter();
        else if (watched == ui->MemoOEMInfo)
            MemoOEMInfoEnter();
    }
    // Focus events are handled and still passed on, so the base filter sees every event.
    return ToolWindow::eventFilter(watched, event);
}

bool TFormOEMInfo::FormKeyDown(QObject* watched, QKeyEvent* event) {
    // A line break is inserted only in an enabled, editable support field, and the key still goes
    // on to ToolWindow::FormKeyDown, whose result is returned.
    if (isEnter(event) && watched == ui->MemoOEMInfo && ui->MemoOEMInfo->isEnabled() &&
        !ui->MemoOEMInfo->isReadOnly())
        ui->MemoOEMInfo->textCursor().insertText(QStringLiteral("\n"));
    return ToolWindow::FormKeyDown(watched, event);
}

void TFormOEMInfo::MemoOEMPopisEnter() {
    ui->MemoOEMModel->setEnabled(true);
}

void TFormOEMInfo::MemoOEMModelChange() {
    ui->MemoOEMInfo->setEnabled(true);
}

void TFormOEMInfo::MemoOEMInfoEnter() {
    ui->BtnVygenerovat->setEnabled(true);
}

void TFormOEMInfo::BtnVygenerovatClick() {
    reportErrors(this, [this]() -> Status {
        const QString folder = Folders::documentsFolder();
        // Not told by itself: the file's write below then fails, naming it.
        static_cast<void>(Folders::ensureFolder(folder));
        const QString path = OemInfoFile::path();
        // Any answer but Yes leaves both the file and the fields as they are; No is the default
        // button.
        if (TextFile::exists(path) &&
            showMessage(this, text("FileExistsTitle"), text("FileExists"), QMessageBox::Question,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return {};
        // On a failed write its Status goes back to reportErrors and the fields keep what was
        // typed.
        if (const Status written = TextFile::writeBytes(path, OemInfoFile::bytes(ui->MemoOEMPopis->text(),
                                                                                 ui->MemoOEMModel->text(),
                                                                                 ui->MemoOEMInfo->text()));
            !written)
            return written;
        // The message names the folder, not the full path of the file.
        showInfo(this, text("CreatedFile") + QLatin1Char(' ') + folder);
        ui->MemoOEMPopis->clear();
        ui->MemoOEMModel->clear();
        ui->MemoOEMInfo->clear();
        // Only the support field is disabled again here; the model field stays enabled, unlike
        // after deleting.
        ui->MemoOEMInfo->setEnabled(false);
        putExampleLines();
        ui->BtnSmazatOEMInfo->setEnabled(true);
        // Focus moves before Generate is disabled, for the same reason as in the delete handler.
        ui->BtnZavrit->setFocus();
        ui->BtnVygenerovat->setEnabled(false);
        return {};
    });
}

void TFormOEMInfo::BtnSmazatOEMInfoClick() {
    reportErrors(this, [this]() -> Status {
        const QString folder = Folders::documentsFolder();
        const QString path = OemInfoFile::path();
        // When the file is already gone, the button is only brought in line, with no message.
        if (!TextFile::exists(path)) {
            ui->BtnSmazatOEMInfo->setEnabled(false);
            return {};
        }
        if (!TextFile::remove(path))
            return Failure(kTexts, kNotDeleted, {path}, errno);
        showInfo(this, text("DeletedFile") + QLatin1Char(' ') + folder);
        ui->MemoOEMPopis->clear();
        ui->MemoOEMModel->clear();
        ui->MemoOEMInfo->clear();
        ui->MemoOEMModel->setEnabled(false);
        ui->MemoOEMInfo->setEnabled(false);
        putExampleLines();
        // Focus first: a disabled focused button would pass it to the
        // manufacturer field, whose entry enables the model field again.
        ui->BtnZavrit->setFocus();
        ui->BtnVygenerovat->setEnabled(false);
        ui->BtnSmazatOEMInfo->setEnabled(false);
        return {};
    });
}
