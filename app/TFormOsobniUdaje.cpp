/*
 * Lets the user edit four contact fields and the start password in a dialog that is kept for the
 * whole run. On each show that the program asks for, FormShow clears the password edit, loads the
 * four contact files through loadContacts and records each field's text and file presence.
 * BtnOKClick later compares against that record, so it writes or deletes only the fields that
 * differ. An unreadable file disables OK and locks the fields. Both saving paths first take a
 * WriterLock, and the contact save also lets m_written ask before overwriting. Closing reloads the
 * files, which drops unsaved edits.
 */
#include "app/TFormOsobniUdaje.h"

#include "app/AppPictures.h"
#include "app/PasswordField.h"
#include "app/ui_TFormOsobniUdaje.h"
#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/TextTable.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/ContactFiles.h"
#include "core/start/StartPassword.h"
#include "widgets/DesignTexts.h"
#include "widgets/EnterMovesFocus.h"
#include "widgets/Memo.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"

#include <QPushButton>
#include <QShowEvent>

namespace {

const TextEntry kTexts[] = {
    {"FormOsobniUdaje", "FormCaption", "Osobní údaje/Heslo", "", TextProperty::Caption},
    {"FormOsobniUdaje", "Title1",
     "Do následujících polí vepište své osobní údaje, které budou sloužit jako kontaktní pro Vaše "
     "zákazníky/přátele. Vyplněné údaje budou zobrazeny pouze v tomto okně a ve vyexportovaném seznamu.",
     "Label1", TextProperty::Caption},
    {"FormOsobniUdaje", "Title2", "Údaje jsou uloženy na Vašem počítači v nešifrované podobě.", "Label2",
     TextProperty::Caption},
    {"FormOsobniUdaje", "PersonalData", "Vaše osobní údaje", "GroupBox1", TextProperty::Caption},
    {"FormOsobniUdaje", "Name", "Jméno a příjmení:", "Label3", TextProperty::Caption},
    {"FormOsobniUdaje", "Phone", "Telefonní číslo:", "Label4", TextProperty::Caption},
    {"FormOsobniUdaje", "EMail", "Váš e-mail:", "Label5", TextProperty::Caption},
    {"FormOsobniUdaje", "Web", "Vaše webová stránka:", "Label6", TextProperty::Caption},
    {"FormOsobniUdaje", "Title3",
     "Níže vložte heslo pro spuštění programu. To poté budete muset vložit pokaždé, když budete chtít "
     "program spustit. Heslo je uloženo v šifrované podobě a také dejte pozor, abyste jej nezapomněli!",
     "Label8", TextProperty::Caption},
    {"FormOsobniUdaje", "Title4",
     "Pokud chcete heslo smazat, vymažte pole níže a klikněte na tlačítko Uložit. Při dalším spuštění "
     "programu již nebude heslo vyžadováno. Maximální délka hesla je 20 znaků.",
     "Label9", TextProperty::Caption},
    {"FormOsobniUdaje", "Password", "Heslo pro spuštění programu", "GroupBox2", TextProperty::Caption},
    {"FormOsobniUdaje", "PasswordMask", "Heslo pro spuštění:", "Label7", TextProperty::Caption},
    {"FormOsobniUdaje", "ShowPassword", "Zobrazit heslo", "CBZobrazitHeslo", TextProperty::Caption},
    {"FormOsobniUdaje", "ButtonSave", "Uložit", "BtnUlozit", TextProperty::Caption},
    {"FormOsobniUdaje", "PasswordHint", "Do tohoto pole vložte Vaše heslo (maximálně 20 znaků)", "MaskEdit1",
     TextProperty::Hint},
    {"FormOsobniUdaje", "ButtonSaveHint", "Klikněte na toto tlačítko pro uložení nebo smazání hesla",
     "BtnUlozit", TextProperty::Hint},
    {"FormOsobniUdaje", "NameHint", "Do tohoto pole vložte své jméno a příjmení", "MemoOsobniJmeno",
     TextProperty::Hint},
    {"FormOsobniUdaje", "PhoneHint",
     "Do tohoto pole vložte Vaše telefonní číslo (můžete použít mezinárodní tvar +420; bez mezer)",
     "MemoOsobniTelefon", TextProperty::Hint},
    {"FormOsobniUdaje", "EMailHint", "Do tohoto pole vložte Váš kontaktní e-mail", "MemoOsobniEmail",
     TextProperty::Hint},
    {"FormOsobniUdaje", "WebHint", "Do tohoto pole vložte adresu Vaší webové stránky", "MemoOsobniWeb",
     TextProperty::Hint},
    {"FormOsobniUdaje", "ButtonOK", "OK", "BtnOK", TextProperty::Caption},
    {"FormOsobniUdaje", "ButtonClose", "Zavřít", "BtnZavrit", TextProperty::Caption},
    {"FormOsobniUdaje", "ButtonOKHint", "Klikněte na toto tlačítko pro uložení Vašich osobních údajů",
     "BtnOK", TextProperty::Hint},
    {"FormOsobniUdaje", "ButtonCloseHint", "Klikněte na toto tlačítko pro zavření dialogu bez uložení",
     "BtnZavrit", TextProperty::Hint},
};

} // namespace

TextTable TFormOsobniUdaje::texts() {
    return kTexts;
}

// Registers the static table under the class name when the program starts, so the registry can
// list these texts before any instance of the window exists.
static const TextTableRegistry::Registration registration("TFormOsobniUdaje", &TFormOsobniUdaje::texts);

TFormOsobniUdaje::TFormOsobniUdaje(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormOsobniUdaje>()) {
    ui->setupUi(this);
    // Taken right after setupUi and before any translation, so this is the design size; FormShow
    // keeps its width and uses its height as the minimum.
    m_formSize = size();
    for (MemoLine* memo :
         {ui->MemoOsobniJmeno, ui->MemoOsobniTelefon, ui->MemoOsobniEmail, ui->MemoOsobniWeb})
        ReadableText::setTextColours(memo, Qt::blue, Qt::blue);
    ui->MemoOsobniTelefon->setTypingLimit(13);
    // Hidden and never filled: the printed list reads the contact files
    // itself.
    for (MemoText* memo : {ui->Memo1, ui->Memo2, ui->Memo3, ui->Memo4})
        memo->hide();
    // The two images share one place; the green one covers the red one.
    ui->HesloNe->setPixmap(AppPictures::dot(QColor(220, 30, 30), 8));
    // The red dot stays visible underneath and shows whenever HesloAno is hidden.
    ui->HesloAno->setPixmap(AppPictures::dot(QColor(30, 180, 40), 8));
    // Hidden until FormShow or BtnUlozitClick sets it from the stored password state.
    ui->HesloAno->hide();
    // FormShow applies the current language file over these texts on every show, so a language
    // chosen in the start window takes effect the next time this dialog opens.
    applyDesignTexts(this, kTexts);
    // The design's title differs from the translated default.
    setWindowTitle(QStringLiteral("Osobní údaje a heslo"));

    connect(ui->BtnOK, &QPushButton::clicked, this, &TFormOsobniUdaje::BtnOKClick);
    connect(ui->BtnZavrit, &QPushButton::clicked, this, &TFormOsobniUdaje::BtnZavritClick);
    connect(ui->BtnUlozit, &QPushButton::clicked, this, &TFormOsobniUdaje::BtnUlozitClick);
    // Every text change switches the edit to typing display, and showPlain is what switches it
    // back.
    connect(ui->MaskEdit1, &QLineEdit::textChanged, this, &TFormOsobniUdaje::MaskEdit1Change);
    connect(ui->CBZobrazitHeslo, &QCheckBox::toggled, this, &TFormOsobniUdaje::CBZobrazitHesloClick);
    EnterMovesFocus::install(this);
    FormCreate();
}

TFormOsobniUdaje::~TFormOsobniUdaje() = default;

void TFormOsobniUdaje::FormCreate() {
    ui->MaskEdit1->showPlain();
}

void TFormOsobniUdaje::showEvent(QShowEvent* event) {
    // Only shows the program asks for run FormShow; a spontaneous show, such as restoring a
    // minimised window, keeps the unsaved edits instead of reloading the files.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormOsobniUdaje::FormShow() {
    // Clearing a non-empty edit fires MaskEdit1Change and puts it in typing mode, which the next
    // line undoes; a typed but unsaved password never survives to the next show.
    ui->MaskEdit1->clear();
    ui->MaskEdit1->showPlain();
    ui->HesloAno->setVisible(StartPassword::isSet());
    reportErrors(this, [this]() -> Status {
        // A file that could not be read shows empty; OK would delete it
        // or write over it, so the contacts cannot be stored this time.
        const QStringList unreadable = loadContacts();
        // All unreadable paths go into one message, joined with a comma and a space, for example
        // two files give "a, b".
        if (!unreadable.isEmpty())
            return FileMessages::notReadViewOnly(unreadable.join(QStringLiteral(", ")));
        return {};
    });
    ui->MemoOsobniJmeno->setFocus();
    // Run on every show rather than once, so a language switched since the last show is picked up.
    applyTextTable(this, kTexts, LanguageFile::current());
    // Longer translations may need more room than the Czech texts.
    setFixedSize(m_formSize.width(),
                 qMax(m_formSize.height(), layout()->totalHeightForWidth(m_formSize.width())));
    // Centred after the fixed size is set, so the placement uses the final height.
    WindowPlacement::centreOver(this, startWindow());
}

MemoLine* TFormOsobniUdaje::contactField(int field) const {
    const std::array<MemoLine*, 4> fields{ui->MemoOsobniJmeno, ui->MemoOsobniTelefon, ui->MemoOsobniEmail,
                                          ui->MemoOsobniWeb};
    // Index 0 to 3 maps to name, phone, e-mail and web in ContactFiles' field order; at() throws
    // std::out_of_range for any other index.
    return fields.at(size_t(field));
}

QStringList TFormOsobniUdaje::loadContacts() {
    QStringList unreadable;
    for (int field = 0; field < 4; ++field) {
        // Each path is handed to m_written before it is read, as BtnOKClick does after saving, so
        // what m_written compares against starts from this read.
        m_written.take({ContactFiles::path(field)});
        const ContactFiles::Stored stored = ContactFiles::read(field);
        if (stored.unreadable)
            unreadable.append(ContactFiles::path(field));
        contactField(field)->setText(stored.text);
        // Cleared on every load, so a later load that reads every file unlocks fields that an
        // earlier failed load locked.
        contactField(field)->setReadOnly(false);
        // The text is read back from the field rather than taken from stored.text, so any change
        // the field makes when its text is set does not count as a user edit in BtnOKClick.
        m_loadedText[size_t(field)] = contactField(field)->text();
        m_loadedPresent[size_t(field)] = stored.present;
    }
    // One unreadable file locks all four fields and OK; for example, if only the phone file fails,
    // the name field is read-only as well.
    ui->BtnOK->setEnabled(unreadable.isEmpty());
    if (!unreadable.isEmpty())
        for (int field = 0; field < 4; ++field)
            contactField(field)->setReadOnly(true);
    return unreadable;
}

void TFormOsobniUdaje::BtnOKClick() {
    // OK is disabled exactly when the last load hit an unreadable file, so this returns before
    // anything is written.
    if (!ui->BtnOK->isEnabled())
        return;
    reportErrors(this, [this]() -> Status {
        // Only the fields the user changed are written or deleted, so a
        // field left alone never undoes another writer's change to it.
        std::array<bool, 4> write{};
        std::array<bool, 4> remove{};
        QStringList touched;
        for (int field = 0; field < 4; ++field) {
            const size_t f = size_t(field);
            const QString text = contactField(field)->text();
            // For example, a field loaded as "abc" from an existing file and left as "abc" is
            // neither written nor removed; a field typed into while its file was absent is
            // written.
            write[f] = !text.isEmpty() && (!m_loadedPresent[f] || text != m_loadedText[f]);
            // A field cleared whose file existed is deleted; a field that is empty and whose file
            // was absent is left alone.
            remove[f] = text.isEmpty() && m_loadedPresent[f];
            if (write[f] || remove[f])
                touched.append(ContactFiles::path(field));
        }
        // Held from the check for another writer to the last rename.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        // If the user declines to overwrite files another writer changed, this returns without an
        // error and without hiding, so the edits stay on screen.
        if (!m_written.confirm(this, touched))
            return {};
        std::array<std::optional<QString>, 4> changes;
        for (int field = 0; field < 4; ++field)
            if (write[size_t(field)] || remove[size_t(field)])
                changes[size_t(field)] = contactField(field)->text();
        // A failed save returns before the loaded state changes, so the next OK tries the same
        // fields again.
        if (const Status saved = ContactFiles::save(changes); !saved)
            return saved.failure();
        for (int field = 0; field < 4; ++field) {
            if (!write[size_t(field)] && !remove[size_t(field)])
                continue;
            // The files are ours now.
            m_written.take({ContactFiles::path(field)});
            m_loadedText[size_t(field)] = contactField(field)->text();
            // Afterwards the file counts as present only for written fields; removed fields count
            // as absent.
            m_loadedPresent[size_t(field)] = write[size_t(field)];
        }
        // The dialog hides only after a successful save or when there was nothing to change.
        hide();
        return {};
    });
}

void TFormOsobniUdaje::BtnZavritClick() {
    // Reloading before hiding discards unsaved edits and brings m_loadedText and m_loadedPresent
    // back in line with the files.
    loadContacts();
    hide();
}

void TFormOsobniUdaje::reject() {
    BtnZavritClick();
}

void TFormOsobniUdaje::BtnUlozitClick() {
    reportErrors(this, [this]() -> Status {
        // One writer at a time: while another copy writes, nothing is
        // saved and the typed password stays unsaved.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        // The image follows the file as it is afterwards, so a file that
        // could not be removed still shows as a set password.
        const Result<bool> set = StartPassword::save(ui->MaskEdit1->text());
        if (!set)
            return set.failure();
        ui->HesloAno->setVisible(*set);
        // After a successful save the edit goes back to plain display until the next keystroke.
        ui->MaskEdit1->showPlain();
        return {};
    });
}

void TFormOsobniUdaje::MaskEdit1Change() {
    ui->MaskEdit1->showTyping();
}

void TFormOsobniUdaje::CBZobrazitHesloClick() {
    // Follows the check box's state, so unchecking it masks the text again.
    ui->MaskEdit1->setTextShown(ui->CBZobrazitHeslo->isChecked());
}
