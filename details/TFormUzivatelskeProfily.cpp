/*
 * Manages an owner's user accounts: a list file of account lines and a main administrator password
 * file, both read and written through UserAccounts. The constructor hides the optional controls,
 * saves the design places of the password line and of the list's bottom edge, and applies the
 * editing-mode texts. FormCreate then loads both files and picks a mode; editing needs an editable
 * record and a load without errors. Each change (adding or removing an account, adding or deleting
 * the password) is written at once under the writer lock after m_written.confirm agrees, then
 * shown on screen and recorded in m_written again. OK and Storno write nothing: they only close
 * and signal.
 */
#include "details/TFormUzivatelskeProfily.h"

#include "common/FileMessages.h"
#include "common/TextFile.h"
#include "common/TextTableRegistry.h"
#include "common/WriterLock.h"
#include "core/details/UserAccounts.h"
#include "details/OwnerDetailLink.h"
#include "details/ui_TFormUzivatelskeProfily.h"
#include "widgets/DesignTexts.h"
#include "widgets/EnterMovesFocus.h"
#include "widgets/Memo.h"
#include "widgets/MessageService.h"
#include "widgets/ReadableText.h"
#include "widgets/TextTableApply.h"
#include "widgets/WindowPlacement.h"
#include "widgets/WrapLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <vector>

namespace {

// The section for most rows; the three question and warning rows sit in Dialogs.
const char* const kSection = "FormUzivatelskeProfily";

// Rows with no control name are read by key through held(). Label1, BtnStorno's caption and hint,
// and LBVysledek's hint each have one row per mode, and entriesFor drops the other mode's row.
const TextEntry kTexts[] = {
    {kSection, "FormCaption", "Uživatelské profily", "", TextProperty::Caption},
    {kSection, "Title1", "Do následujících polí vepište uživatelské jméno, heslo a typ uživatelského účtu.",
     "Label1", TextProperty::Caption},
    {kSection, "Title11", "Seznam uživatelských účtů a hesel.", "Label1", TextProperty::Caption},
    {kSection, "UserName", "Uživatelské jméno:", "Label2", TextProperty::Caption},
    {kSection, "Password", "Heslo:", "Label3", TextProperty::Caption},
    {kSection, "Administrator", "Administrátor:", "Label4", TextProperty::Caption},
    {kSection, "ListAccounts", "Seznam uživatelských účtů:", "Label5", TextProperty::Caption},
    {kSection, "MainAdministrator", "Heslo hlavního administrátora:", "Label6", TextProperty::Caption},
    // Put on Label7 only while no password is stored.
    {kSection, "MainAdministrator1", "Heslo hlavního administrátora není zvoleno.", "Label7",
     TextProperty::Held},
    {kSection, "ButtonAdd", "Přidat", "BtnPridat", TextProperty::Caption},
    {kSection, "ButtonRemove", "Odebrat", "BtnOdebrat", TextProperty::Caption},
    {kSection, "AddPassword", "Přidat heslo", "BtnPridatHeslo", TextProperty::Caption},
    {kSection, "ButtonDelete", "Smazat", "BtnSmazat", TextProperty::Caption},
    {kSection, "ButtonOK", "OK", "BtnOK", TextProperty::Caption},
    {kSection, "ButtonCancel", "Storno", "BtnStorno", TextProperty::Caption},
    {kSection, "ButtonCancel1", "OK", "BtnStorno", TextProperty::Caption},
    {kSection, "UserNameHint", "Do tohoto pole vložte uživatelské jméno vytvořeného účtu",
     "MemoUzivatelskeJmeno", TextProperty::Hint},
    {kSection, "PasswordHint", "Do tohoto pole vložte vytvořené heslo uživatelského účtu", "MemoHeslo",
     TextProperty::Hint},
    {kSection, "AdministratorYNHint",
     "Z rozbalovacího menu si vyberte, zda je nebo není vytvořený účet administrátorský", "CBAdministrator",
     TextProperty::Hint},
    {kSection, "MainAdministratorHint",
     "Do tohoto pole vložte heslo pro hlavního administrátora (pokud existuje)", "MemoHlavniAdministrator",
     TextProperty::Hint},
    {kSection, "ButtonAddHint", "Klikněte na toto tlačítko pro přidání do seznamu", "BtnPridat",
     TextProperty::Hint},
    {kSection, "ButtonRemoveHint", "Klikněte na toto tlačítko pro odebrání ze seznamu", "BtnOdebrat",
     TextProperty::Hint},
    {kSection, "AddPasswordHint", "Klikněte na toto tlačítko pro přidání hesla hlavního administrátora",
     "BtnPridatHeslo", TextProperty::Hint},
    {kSection, "ButtonDeleteHint", "Klikněte na toto tlačítko pro smzání hesla hlavního administrátora",
     "BtnSmazat", TextProperty::Hint},
    {kSection, "ButtonOKHint", "Klikněte na toto tlačítko pro potvrzení změn", "BtnOK", TextProperty::Hint},
    {kSection, "ButtonCancelHint", "Klikněte na toto tlačítko pro zrušení změn", "BtnStorno",
     TextProperty::Hint},
    {kSection, "ButtonCancel1Hint", "Klikněte na toto tlačítko pro zavření dialogu", "BtnStorno",
     TextProperty::Hint},
    {kSection, "ListAccounts1Hint", "Seznam všech uložených uživatelských účtů a hesel", "LBVysledek",
     TextProperty::Hint},
    {kSection, "ListAccountsHint", "Zde je zobrazen seznam vytvořených uživatelských účtů", "LBVysledek",
     TextProperty::Hint},
    {kSection, "PasswordNone", "NENÍ", "", TextProperty::Held},
    {kSection, "UserNameList", "Uživatelské jméno:", "", TextProperty::Held},
    {kSection, "PasswordList", "heslo:", "", TextProperty::Held},
    {kSection, "AdministratorList", "administrátor:", "", TextProperty::Held},
    {"Dialogs", "MissingUserName", "Musíte zadat uživatelské jméno!", "", TextProperty::Held},
    {"Dialogs", "DeleteMainAdminPass", "Opravdu chcete smazat heslo hlavního administrátora?", "",
     TextProperty::Held},
    {"Dialogs", "DeleteMainAdminPassTitle", "Smazat heslo", "", TextProperty::Held},
    {kSection, "Yes", "Ano", "", TextProperty::Held},
    {kSection, "No", "Ne", "", TextProperty::Held},
};

// Keys read only while editing, and their stand-ins read only while the
// window is a read-only list.
const char* const kEditingKeys[] = {"Title1", "ButtonCancel", "ButtonCancelHint", "ListAccounts1Hint"};
// Paired by position with kEditingKeys. Title1 becomes Title11, and the cancel button's "Storno"
// becomes "OK", since the read-only window can only close.
const char* const kReadOnlyKeys[] = {"Title11", "ButtonCancel1", "ButtonCancel1Hint", "ListAccountsHint"};

// The array reference fixes the size at four, so both key lists must keep exactly four entries.
bool listed(const char* key, const char* const (&keys)[4]) {
    for (const char* k : keys)
        if (qstrcmp(k, key) == 0)
            return true;
    return false;
}

// The table as read in one mode, in its order.
std::vector<TextEntry> entriesFor(bool editing) {
    // Matching is by key only. No Dialogs key also appears in kSection, so the Dialogs rows are
    // kept in both modes. Example: the editing mode drops Title11, ButtonCancel1,
    // ButtonCancel1Hint and ListAccountsHint.
    std::vector<TextEntry> entries;
    for (const TextEntry& entry : kTexts)
        if (!listed(entry.key, editing ? kReadOnlyKeys : kEditingKeys))
            entries.push_back(entry);
    return entries;
}

} // namespace

// The full table, with both modes' rows, as the registry lists it.
TextTable TFormUzivatelskeProfily::texts() {
    return kTexts;
}

static const TextTableRegistry::Registration registration("TFormUzivatelskeProfily",
                                                          &TFormUzivatelskeProfily::texts);

TFormUzivatelskeProfily::TFormUzivatelskeProfily(QWidget* parent, const QString& owner, bool editable)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui(std::make_unique<Ui::TFormUzivatelskeProfily>()) {
    // The window font before the controls, which are made in it.
    OwnerDetailLink::applyWindowFont(this);
    ui->setupUi(this);
    // Shown only as the accounts ask for them: a form holds no hidden state.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{ui->BtnOdebrat, ui->BtnPridatHeslo, ui->Memo1, ui->Memo2})
        hidden->hide();
    // Set before FormCreate, which reads both.
    m_owner = owner;
    m_ownerEditable = editable;
    for (QWidget* entry : {static_cast<QWidget*>(ui->MemoUzivatelskeJmeno),
                           static_cast<QWidget*>(ui->MemoHeslo), static_cast<QWidget*>(ui->CBAdministrator)})
        ReadableText::setEnabledTextColour(entry, Qt::blue);
    // Plain text, the desktop's own: black on a light palette.
    ReadableText::setEnabledTextColour(ui->MemoHlavniAdministrator, QColor());
    ReadableText::setEnabledTextColour(ui->Label7, Qt::red);
    ReadableText::setEnabledTextColour(ui->LBVysledek, QColor(128, 0, 0));
    // Taken from the design, before any mode moves Label7. The password line returns to this x and
    // y when a password is added, and is never made lower than this height. QRect::bottom() is the
    // last pixel row, so m_listBottom is the first row below the list, the edge that placeList
    // keeps.
    m_passwordLinePlace = ui->Label7->geometry();
    m_listBottom = ui->LBVysledek->geometry().bottom() + 1;

    // The design shows the editing texts.
    const std::vector<TextEntry> design = entriesFor(true);
    applyDesignTexts(this, design);
    for (const TextEntry& entry : design)
        m_texts.insert(QString::fromUtf8(entry.key), QString::fromUtf8(entry.czech));

    connect(ui->BtnPridat, &QPushButton::clicked, this, &TFormUzivatelskeProfily::BtnPridatClick);
    connect(ui->BtnOdebrat, &QPushButton::clicked, this, &TFormUzivatelskeProfily::BtnOdebratClick);
    connect(ui->MemoHlavniAdministrator, &QLineEdit::textChanged, this,
            &TFormUzivatelskeProfily::MemoHlavniAdministratorChange);
    connect(ui->BtnPridatHeslo, &QPushButton::clicked, this, &TFormUzivatelskeProfily::BtnPridatHesloClick);
    connect(ui->BtnSmazat, &QPushButton::clicked, this, &TFormUzivatelskeProfily::BtnSmazatClick);
    connect(ui->BtnOK, &QPushButton::clicked, this, &TFormUzivatelskeProfily::BtnOKClick);
    connect(ui->BtnStorno, &QPushButton::clicked, this, &TFormUzivatelskeProfily::BtnStornoClick);
    EnterMovesFocus::install(this);
    FormCreate();
}

TFormUzivatelskeProfily::~TFormUzivatelskeProfily() = default;

// A key missing from m_texts yields an empty string.
QString TFormUzivatelskeProfily::held(const char* key) const {
    return m_texts.value(QLatin1String(key));
}

// Creation: load both files and arrange the window for its mode. Nothing
// is written and no folder is created.

void TFormUzivatelskeProfily::FormCreate() {
    // A file that is there but could not be read would be written over by
    // the next change: the window then only shows what it could read.
    m_loadFailed = !reportErrors(this, [this] { return loadFiles(); });
    // A failed load forces the read-only mode even for an editable record, so a file that was read
    // only partly is never rewritten from what the screen holds.
    m_editing = m_ownerEditable && !m_loadFailed;
    if (m_editing)
        setEditingMode();
    else
        setReadOnlyMode();
}

Status TFormUzivatelskeProfily::loadFiles() {
    // An unusable owner name ends loading here, before any file is touched.
    const Result<QString> listPathNamed = OwnerDetailLink::ownerFilePath(m_owner, UserAccounts::listSuffix());
    if (!listPathNamed)
        return listPathNamed.failure();
    const QString& listPath = *listPathNamed;
    const Result<QString> adminPathNamed =
        OwnerDetailLink::ownerFilePath(m_owner, UserAccounts::adminSuffix());
    if (!adminPathNamed)
        return adminPathNamed.failure();
    const QString& adminPath = *adminPathNamed;
    // Both files are recorded before reading, so later confirm calls refer to the files as this
    // opening found them.
    m_written.take({listPath, adminPath});
    // read works from the owner name and lists the files it could not read in unreadable. Whatever
    // it did read is still shown below.
    const UserAccounts::Stored stored = UserAccounts::read(m_owner);
    if (stored.listPresent) {
        ui->LBVysledek->addItems(stored.lines);
        ui->BtnOdebrat->show();
    }
    if (stored.password) {
        m_storedPassword = stored.password;
        // setText fires textChanged, which shows BtnPridatHeslo; each mode function hides the
        // button again.
        ui->MemoHlavniAdministrator->setText(*m_storedPassword);
    }
    m_passwordUnreadable = stored.unreadable.contains(adminPath);
    // Any unreadable file becomes one failure naming every such path, and FormCreate turns that
    // failure into the read-only mode.
    if (!stored.unreadable.isEmpty())
        return FileMessages::notReadViewOnly(stored.unreadable.join(QStringLiteral(", ")));
    return {};
}

// In editing mode the line ends 6 px before BtnSmazat; in read-only mode, where BtnSmazat is
// hidden, it runs to that button's right edge. Example: with the line at x 100 and BtnSmazat at x
// 300, 75 wide, the width is 194 when editing and 275 when read-only.
int TFormUzivatelskeProfily::passwordLineWidth(bool editing) const {
    const int right = editing ? ui->BtnSmazat->x() - 6 : ui->BtnSmazat->geometry().right() + 1;
    return right - m_passwordLinePlace.x();
}

// The memo is cleared only after its text has gone to Label7. Clearing a non-empty memo fires
// textChanged and so shows BtnPridatHeslo, which callers hide again afterwards.
void TFormUzivatelskeProfily::showStoredPassword(const QString& password, int width) {
    ui->MemoHlavniAdministrator->hide();
    ui->Label7->setGeometry(ui->Label7->x(), ui->Label7->y(), width, ui->Label7->height());
    ui->Label7->setText(password);
    ui->Label7->show();
    ui->MemoHlavniAdministrator->clear();
    placeList();
}

// The red password line wraps (a long password breaks anywhere) and takes
// the height its text needs; the account list's caption and the list start
// below the password lines, and the list keeps its bottom.
void TFormUzivatelskeProfily::placeList() {
    // Label7 is never made lower than its design height.
    ui->Label7->resize(ui->Label7->width(), qMax(m_passwordLinePlace.height(), ui->Label7->neededHeight()));
    int top = ui->Label6->geometry().bottom() + 7;
    // Uses isHidden rather than isVisible because this also runs from the constructor, before the
    // window is shown, when isVisible is false for every child.
    if (!ui->Label7->isHidden())
        top = qMax(top, ui->Label7->geometry().bottom() + 8);
    const int captionHeight = ui->Label5->fontMetrics().height();
    ui->Label5->setGeometry(ui->LBVysledek->x(), top, ui->LBVysledek->width(), captionHeight);
    // Example: with Label6 ending at y 200 and Label7 hidden, top is 207. A caption 13 px high
    // puts the list at 223, and with m_listBottom at 400 the list is 177 high. The list stays at
    // least 60 high even when that moves its bottom below m_listBottom.
    const int listTop = top + captionHeight + 3;
    ui->LBVysledek->setGeometry(ui->LBVysledek->x(), listTop, ui->LBVysledek->width(),
                                qMax(60, m_listBottom - listTop));
}

void TFormUzivatelskeProfily::setEditingMode() {
    // The list file is checked on disk again; without it there is nothing to remove.
    if (!OwnerDetailLink::ownerFileExists(m_owner, UserAccounts::listSuffix()))
        ui->BtnOdebrat->hide();
    if (!m_storedPassword) {
        ui->MemoHlavniAdministrator->clear();
        ui->MemoHlavniAdministrator->show();
        ui->BtnPridatHeslo->hide();
        ui->BtnSmazat->hide();
        ui->Label7->hide();
    } else {
        // The memo still holds the password that loadFiles put there. BtnPridatHeslo is hidden
        // after the call because clearing the memo inside it showed the button.
        showStoredPassword(ui->MemoHlavniAdministrator->text(), passwordLineWidth(true));
        ui->BtnPridatHeslo->hide();
        ui->BtnSmazat->show();
    }
    placeList();
    // Shows the entry rows explicitly; they are the same controls that the read-only mode hides.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->Label2), static_cast<QWidget*>(ui->Label3),
          static_cast<QWidget*>(ui->Label4), static_cast<QWidget*>(ui->Label5),
          static_cast<QWidget*>(ui->Label6), static_cast<QWidget*>(ui->MemoUzivatelskeJmeno),
          static_cast<QWidget*>(ui->MemoHeslo), static_cast<QWidget*>(ui->CBAdministrator),
          static_cast<QWidget*>(ui->BtnPridat), static_cast<QWidget*>(ui->BtnOK)})
        widget->show();
    ui->MemoUzivatelskeJmeno->setFocus();
}

void TFormUzivatelskeProfily::setReadOnlyMode() {
    // Without the entry fields everything moves up: the heading stays at
    // the top, the password lines take the first entry row's place and the
    // list takes the rest.
    ui->Label6->move(ui->Label6->x(), ui->Label2->y());
    ui->Label7->setGeometry(m_passwordLinePlace.x(), ui->Label2->y(), passwordLineWidth(false),
                            m_passwordLinePlace.height());
    // A stored password is shown, and an unreadable password file leaves the line blank. Otherwise
    // FormShow puts the "not chosen" text on the line whenever the password file is absent.
    if (m_storedPassword)
        showStoredPassword(*m_storedPassword, passwordLineWidth(false));
    else if (m_passwordUnreadable)
        ui->Label7->clear(); // neither a password nor "none chosen"
    // Hiding BtnPridatHeslo here also undoes the show caused by clearing the memo in
    // showStoredPassword.
    for (QWidget* widget :
         {static_cast<QWidget*>(ui->Label2), static_cast<QWidget*>(ui->Label3),
          static_cast<QWidget*>(ui->Label4), static_cast<QWidget*>(ui->MemoUzivatelskeJmeno),
          static_cast<QWidget*>(ui->MemoHeslo), static_cast<QWidget*>(ui->CBAdministrator),
          static_cast<QWidget*>(ui->MemoHlavniAdministrator), static_cast<QWidget*>(ui->BtnPridat),
          static_cast<QWidget*>(ui->BtnOdebrat), static_cast<QWidget*>(ui->BtnPridatHeslo),
          static_cast<QWidget*>(ui->BtnSmazat), static_cast<QWidget*>(ui->BtnOK)})
        widget->hide();
    ui->Label5->show();
    ui->Label6->show();
    placeList();
    // The focus goes to the only button left, which reads "OK" in this mode.
    ui->BtnStorno->setFocus();
}

// Show: texts of the current language for the mode.

void TFormUzivatelskeProfily::showEvent(QShowEvent* event) {
    // Only shows that the program asks for apply the texts.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormUzivatelskeProfily::FormShow() {
    // The mode is fixed at creation, so each show applies the same mode's rows, in the language
    // chosen now.
    m_texts = applyTextTable(this, entriesFor(m_editing), LanguageFile::current());
    // Checked on disk at every show. When the file exists, the line keeps the password or stays
    // blank.
    if (!OwnerDetailLink::ownerFileExists(m_owner, UserAccounts::adminSuffix()))
        ui->Label7->setText(held("MainAdministrator1"));
    // Runs after the texts, since Label7's new text may change the height it needs.
    placeList();
    // Refilled in the current language with "Yes" first and selected. The chosen text goes into
    // the account line as shown, so a line keeps the language it was added in.
    ui->CBAdministrator->clear();
    ui->CBAdministrator->addItem(held("Yes"));
    ui->CBAdministrator->addItem(held("No"));
    ui->CBAdministrator->setCurrentIndex(0);
    WindowPlacement::centreOver(this, startWindow());
}

// Accounts

QStringList TFormUzivatelskeProfily::listLines() const {
    // The file is always written from this screen list, in its on-screen order.
    QStringList lines;
    for (int row = 0; row < ui->LBVysledek->count(); ++row)
        lines.append(ui->LBVysledek->item(row)->text());
    return lines;
}

void TFormUzivatelskeProfily::BtnPridatClick() {
    if (!m_editing)
        return;
    reportErrors(this, [this]() -> Status {
        const Result<QString> pathNamed = OwnerDetailLink::ownerFilePath(m_owner, UserAccounts::listSuffix());
        if (!pathNamed)
            return pathNamed.failure();
        const QString& path = *pathNamed;
        // The path is formed first, so an unusable owner fails before this check. An empty name is
        // refused with a message and counts as success: nothing is written and the fields keep
        // their text.
        if (ui->MemoUzivatelskeJmeno->text().isEmpty()) {
            showInfo(this, held("MissingUserName"));
            return {};
        }
        // The labels, including the PasswordNone word, come from the current language.
        const UserAccounts::LineTexts labels{held("UserNameList"), held("PasswordList"), held("PasswordNone"),
                                             held("AdministratorList")};
        const QString line =
            UserAccounts::accountLine(labels, ui->MemoUzivatelskeJmeno->text(), ui->MemoHeslo->text(),
                                      ui->CBAdministrator->currentText());
        // The list is written whole from the screen; the lock is held from
        // the check for another writer to the last rename.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        // Only the list file is confirmed; the password file plays no part in this change.
        if (!m_written.confirm(this, {path}))
            return {};
        QStringList lines = listLines();
        // The same row is used for the file and for the screen, so both keep one order.
        const qsizetype row = UserAccounts::sortedPosition(lines, line);
        lines.insert(row, line);
        // The line joins the list on screen only once the file holds it.
        if (const Status written = UserAccounts::writeList(m_owner, lines); !written)
            return written.failure();
        // Recorded again so that the next change confirms against this window's own write.
        m_written.take({path});
        ui->LBVysledek->insertItem(int(row), line);
        ui->MemoUzivatelskeJmeno->clear();
        ui->MemoHeslo->clear();
        // Resets to the first item, "Yes" in the current language.
        ui->CBAdministrator->setCurrentIndex(0);
        ui->MemoUzivatelskeJmeno->setFocus();
        // Shown only when the write left a file on disk.
        if (TextFile::exists(path))
            ui->BtnOdebrat->show();
        return {};
    });
}

void TFormUzivatelskeProfily::BtnOdebratClick() {
    if (!m_editing)
        return;
    reportErrors(this, [this]() -> Status {
        const Result<QString> pathNamed = OwnerDetailLink::ownerFilePath(m_owner, UserAccounts::listSuffix());
        if (!pathNamed)
            return pathNamed.failure();
        const QString& path = *pathNamed;
        QStringList lines = listLines();
        // -1 means no line is removed, either because there is no file or because nothing is
        // selected; the list is then written back unchanged.
        int removed = -1;
        if (TextFile::exists(path)) {
            const QList<QListWidgetItem*> selected = ui->LBVysledek->selectedItems();
            if (!selected.isEmpty())
                removed = ui->LBVysledek->row(selected.first());
        }
        if (removed >= 0)
            lines.removeAt(removed);
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        if (!m_written.confirm(this, {path}))
            return {};
        // The list on screen follows the file only once the file is right.
        if (const Status written = UserAccounts::writeList(m_owner, lines); !written)
            return written.failure();
        m_written.take({path});
        if (removed >= 0) {
            // takeItem hands the item over, so it must be deleted here. Its row is the one removed
            // from lines.
            delete ui->LBVysledek->takeItem(removed);
            ui->LBVysledek->clearSelection();
        }
        // Odebrat follows the list file's presence on disk after the write.
        if (!TextFile::exists(path))
            ui->BtnOdebrat->hide();
        ui->MemoUzivatelskeJmeno->setFocus();
        return {};
    });
}

// Main administrator password

void TFormUzivatelskeProfily::MemoHlavniAdministratorChange() {
    // Fires for setText and clear done by the code as well as for typing; each such caller hides
    // the button again where it must stay hidden.
    ui->BtnPridatHeslo->show();
}

void TFormUzivatelskeProfily::BtnPridatHesloClick() {
    if (!m_editing)
        return;
    reportErrors(this, [this]() -> Status {
        const Result<QString> path = adminFile();
        if (!path)
            return path.failure();
        const QString password = ui->MemoHlavniAdministrator->text();
        // An empty password writes nothing, but the presence check below still runs.
        if (!password.isEmpty()) {
            const WriterLock lock;
            if (const Status held = lock.require(); !held)
                return held.failure();
            if (!m_written.confirm(this, {*path}))
                return {};
            // Shown as stored only once the file holds it.
            if (const Status written = UserAccounts::writePassword(m_owner, password); !written)
                return written.failure();
            m_written.take({*path});
            ui->MemoHlavniAdministrator->hide();
            // Returns to the design place and the editing width, since a password can only be
            // added while editing.
            ui->Label7->setGeometry(m_passwordLinePlace.x(), m_passwordLinePlace.y(), passwordLineWidth(true),
                                    m_passwordLinePlace.height());
            ui->Label7->setText(password);
            ui->Label7->show();
            placeList();
        }
        // Read from disk rather than assumed. With an empty memo and an existing file, this only
        // switches to the stored-password buttons. Clearing the memo shows BtnPridatHeslo through
        // textChanged, so the button is hidden after it.
        if (TextFile::exists(*path)) {
            ui->MemoHlavniAdministrator->clear();
            ui->BtnSmazat->show();
            ui->BtnPridatHeslo->hide();
        }
        return {};
    });
}

Result<QString> TFormUzivatelskeProfily::adminFile() const {
    return OwnerDetailLink::ownerFilePath(m_owner, UserAccounts::adminSuffix());
}

void TFormUzivatelskeProfily::BtnSmazatClick() {
    if (!m_editing)
        return;
    reportErrors(this, [this]() -> Status {
        const Result<QString> path = adminFile();
        if (!path)
            return path.failure();
        // With no file there is nothing to delete, and no question is asked.
        if (!TextFile::exists(*path))
            return {};
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held.failure();
        if (!m_written.confirm(this, {*path}))
            return {};
        // The question comes after the lock and the confirm, so the lock stays held while it is
        // open. Any answer but Yes ends without writing.
        if (showMessage(this, held("DeleteMainAdminPassTitle"), held("DeleteMainAdminPass"),
                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) != QMessageBox::Yes)
            return {};
        // A password that stays on disk is not shown as deleted.
        if (const Status written = UserAccounts::writePassword(m_owner, std::nullopt); !written)
            return written.failure();
        m_written.take({*path});
        ui->MemoHlavniAdministrator->clear();
        ui->MemoHlavniAdministrator->show();
        // Label7 is emptied but left visible, so placeList still keeps room below it.
        ui->Label7->clear();
        ui->BtnPridatHeslo->hide();
        ui->BtnSmazat->hide();
        placeList();
        return {};
    });
}

// Closing

void TFormUzivatelskeProfily::BtnOKClick() {
    // Every change was written when it was made, so OK only closes. It names the list file even
    // when only the password changed or nothing changed.
    emit detailFileChanged(UserAccounts::listSuffix());
    accept();
    emit returningToRecord();
}

void TFormUzivatelskeProfily::BtnStornoClick() {
    // Nothing is undone, since each change was already written, and Storno still hands the record
    // back.
    QDialog::reject();
    emit returningToRecord();
}

void TFormUzivatelskeProfily::reject() {
    // Esc and the window manager's close request end here too.
    BtnStornoClick();
}
