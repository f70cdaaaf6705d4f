#include "app/TFormOsobniUdaje.h"

#include "app/AppPictures.h"
#include "app/PasswordField.h"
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
#include "widgets/Widgets.h"
#include "widgets/WindowPlacement.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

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

constexpr int kClientWidth = 418;
constexpr int kClientHeight = 610;

QLabel* titleLabel(QWidget* parent, const char* name) {
    auto* label = named(new QLabel(parent), name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

MemoLine* contactMemo(QWidget* parent, const char* name) {
    auto* memo = named(new MemoLine(parent), name);
    ReadableText::setTextColours(memo, Qt::blue, Qt::blue);
    return memo;
}

} // namespace

TextTable TFormOsobniUdaje::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormOsobniUdaje", &TFormOsobniUdaje::texts);

TFormOsobniUdaje::TFormOsobniUdaje(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("FormOsobniUdaje"));

    Label1 = titleLabel(this, "Label1");
    Label2 = titleLabel(this, "Label2");
    GroupBox1 = named(new QGroupBox(this), "GroupBox1");
    Label3 = named(new QLabel(GroupBox1), "Label3");
    MemoOsobniJmeno = contactMemo(GroupBox1, "MemoOsobniJmeno");
    Label4 = named(new QLabel(GroupBox1), "Label4");
    MemoOsobniTelefon = contactMemo(GroupBox1, "MemoOsobniTelefon");
    MemoOsobniTelefon->setTypingLimit(13);
    Label5 = named(new QLabel(GroupBox1), "Label5");
    MemoOsobniEmail = contactMemo(GroupBox1, "MemoOsobniEmail");
    Label6 = named(new QLabel(GroupBox1), "Label6");
    MemoOsobniWeb = contactMemo(GroupBox1, "MemoOsobniWeb");
    Memo1 = named(new MemoText(this), "Memo1");
    Memo2 = named(new MemoText(this), "Memo2");
    Memo3 = named(new MemoText(this), "Memo3");
    Memo4 = named(new MemoText(this), "Memo4");
    for (MemoText* memo : {Memo1, Memo2, Memo3, Memo4})
        memo->hide();
    Label8 = titleLabel(this, "Label8");
    Label9 = titleLabel(this, "Label9");
    GroupBox2 = named(new QGroupBox(this), "GroupBox2");
    Label7 = named(new QLabel(GroupBox2), "Label7");
    MaskEdit1 = named(new QLineEdit(GroupBox2), "MaskEdit1");
    PasswordField::setUp(MaskEdit1);
    // The two images share one place; the green one covers the red one.
    auto* images = new QWidget(GroupBox2);
    images->setFixedSize(8, 8);
    HesloNe = named(new QLabel(images), "HesloNe");
    HesloNe->setPixmap(AppPictures::dot(QColor(220, 30, 30), 8));
    HesloNe->setGeometry(0, 0, 8, 8);
    HesloAno = named(new QLabel(images), "HesloAno");
    HesloAno->setPixmap(AppPictures::dot(QColor(30, 180, 40), 8));
    HesloAno->setGeometry(0, 0, 8, 8);
    HesloAno->raise();
    HesloAno->hide();
    CBZobrazitHeslo = named(new QCheckBox(GroupBox2), "CBZobrazitHeslo");
    BtnUlozit = named(new QPushButton(GroupBox2), "BtnUlozit");
    BtnOK = named(new QPushButton(this), "BtnOK");
    BtnZavrit = named(new QPushButton(this), "BtnZavrit");
    for (QPushButton* button : {BtnUlozit, BtnOK, BtnZavrit})
        button->setAutoDefault(false);
    applyDesignTexts(this, kTexts);
    setWindowTitle(QStringLiteral("Osobní údaje a heslo"));

    auto* contacts = new QGridLayout(GroupBox1);
    const QList<QPair<QLabel*, MemoLine*>> rows{{Label3, MemoOsobniJmeno},
                                                {Label4, MemoOsobniTelefon},
                                                {Label5, MemoOsobniEmail},
                                                {Label6, MemoOsobniWeb}};
    for (int row = 0; row < rows.size(); ++row) {
        contacts->addWidget(rows.at(row).first, row * 2, 0);
        contacts->addWidget(rows.at(row).second, row * 2 + 1, 0);
    }
    auto* passwordRow = new QHBoxLayout;
    passwordRow->addWidget(MaskEdit1, 1);
    passwordRow->addWidget(images);
    auto* saveRow = new QHBoxLayout;
    saveRow->addWidget(CBZobrazitHeslo);
    saveRow->addStretch();
    saveRow->addWidget(BtnUlozit);
    auto* password = new QVBoxLayout(GroupBox2);
    password->addWidget(Label7);
    password->addLayout(passwordRow);
    password->addLayout(saveRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnZavrit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(GroupBox1);
    layout->addStretch(1);
    layout->addWidget(Label8);
    layout->addWidget(Label9);
    layout->addWidget(GroupBox2);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setFixedSize(kClientWidth, kClientHeight);

    connect(BtnOK, &QPushButton::clicked, this, &TFormOsobniUdaje::BtnOKClick);
    connect(BtnZavrit, &QPushButton::clicked, this, &TFormOsobniUdaje::BtnZavritClick);
    connect(BtnUlozit, &QPushButton::clicked, this, &TFormOsobniUdaje::BtnUlozitClick);
    connect(MaskEdit1, &QLineEdit::textChanged, this, &TFormOsobniUdaje::MaskEdit1Change);
    connect(CBZobrazitHeslo, &QCheckBox::toggled, this, &TFormOsobniUdaje::CBZobrazitHesloClick);
    EnterMovesFocus::install(this);
    FormCreate();
}

void TFormOsobniUdaje::FormCreate() {
    PasswordField::showPlain(MaskEdit1);
}

void TFormOsobniUdaje::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormOsobniUdaje::FormShow() {
    MaskEdit1->clear();
    PasswordField::showPlain(MaskEdit1);
    HesloAno->setVisible(StartPassword::isSet());
    reportErrors(this, [this]() -> Status {
        // A file that could not be read shows empty; OK would delete it
        // or write over it, so the contacts cannot be stored this time.
        const QStringList unreadable = loadContacts();
        if (!unreadable.isEmpty())
            return FileMessages::notReadViewOnly(unreadable.join(QStringLiteral(", ")));
        return {};
    });
    MemoOsobniJmeno->setFocus();
    applyTextTable(this, kTexts, LanguageFile::current());
    // Longer translations may need more room than the Czech texts.
    setFixedSize(kClientWidth, qMax(kClientHeight, layout()->totalHeightForWidth(kClientWidth)));
    WindowPlacement::centreOver(this, startWindow());
}

MemoLine* TFormOsobniUdaje::contactField(int field) const {
    const std::array<MemoLine*, 4> fields{MemoOsobniJmeno, MemoOsobniTelefon, MemoOsobniEmail, MemoOsobniWeb};
    return fields.at(size_t(field));
}

QStringList TFormOsobniUdaje::loadContacts() {
    QStringList unreadable;
    for (int field = 0; field < 4; ++field) {
        m_written.take({ContactFiles::path(field)});
        const ContactFiles::Stored stored = ContactFiles::read(field);
        if (stored.unreadable)
            unreadable.append(ContactFiles::path(field));
        contactField(field)->setText(stored.text);
        contactField(field)->setReadOnly(false);
        m_loadedText[size_t(field)] = contactField(field)->text();
        m_loadedPresent[size_t(field)] = stored.present;
    }
    BtnOK->setEnabled(unreadable.isEmpty());
    if (!unreadable.isEmpty())
        for (int field = 0; field < 4; ++field)
            contactField(field)->setReadOnly(true);
    return unreadable;
}

void TFormOsobniUdaje::BtnOKClick() {
    if (!BtnOK->isEnabled())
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
            write[f] = !text.isEmpty() && (!m_loadedPresent[f] || text != m_loadedText[f]);
            remove[f] = text.isEmpty() && m_loadedPresent[f];
            if (write[f] || remove[f])
                touched.append(ContactFiles::path(field));
        }
        // Held from the check for another writer to the last rename.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        if (!m_written.confirm(this, touched))
            return {};
        std::array<std::optional<QString>, 4> changes;
        for (int field = 0; field < 4; ++field)
            if (write[size_t(field)] || remove[size_t(field)])
                changes[size_t(field)] = contactField(field)->text();
        if (const Status saved = ContactFiles::save(changes); !saved)
            return saved.failure();
        for (int field = 0; field < 4; ++field) {
            if (!write[size_t(field)] && !remove[size_t(field)])
                continue;
            // The files are ours now.
            m_written.take({ContactFiles::path(field)});
            m_loadedText[size_t(field)] = contactField(field)->text();
            m_loadedPresent[size_t(field)] = write[size_t(field)];
        }
        hide();
        return {};
    });
}

void TFormOsobniUdaje::BtnZavritClick() {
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
        const Result<bool> set = StartPassword::save(MaskEdit1->text());
        if (!set)
            return set.failure();
        HesloAno->setVisible(*set);
        PasswordField::showPlain(MaskEdit1);
        return {};
    });
}

void TFormOsobniUdaje::MaskEdit1Change() {
    PasswordField::showTyping(MaskEdit1);
}

void TFormOsobniUdaje::CBZobrazitHesloClick() {
    PasswordField::setTextShown(MaskEdit1, CBZobrazitHeslo->isChecked());
}
