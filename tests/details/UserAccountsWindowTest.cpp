/*
 * Tests the user-accounts window, which keeps an owner's account list in one file and the main
 * administrator password in another. The fixture creates the window under main() without the modal
 * loop, and helpers fill the entry fields, click add, read the list and select rows. Each change
 * is written at once: the list is kept sorted and rewritten whole, while an emptied list or a
 * deleted password removes its file. A failed write leaves the window as it was. Further tests
 * cover which controls show while editing or only viewing, the password label's layout, closing,
 * key handling, file encodings and unreadable or unusable files.
 */
#include "DetailWindowFixture.h"
#include "support/Controls.h"
#include "support/Handlers.h"

#include "common/FileMessages.h"
#include "common/Folders.h"
#include "details/TFormUzivatelskeProfily.h"
#include "record/report/OwnerListSources.h"
#include "widgets/Memo.h"
#include "widgets/WrapLabel.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// These are the suffixes of the two files the window keeps, passed to ownerFile to get the owner's
// path.
const QString kList = QStringLiteral("_Profily.ext");
const QString kAdmin = QStringLiteral("_HlavniAdmin.ext");

class UserAccountsWindowTest : public DetailWindowTest {
protected:
    // The window is freed here, ahead of the base fixture's teardown, because main() from that
    // fixture is its Qt parent.
    void TearDown() override {
        m_window.reset();
        DetailWindowTest::TearDown();
    }
    // Created and shown, as the main window's button opens it (without the
    // modal loop, so the test can drive it).
    TFormUzivatelskeProfily& open() {
        // Assigning frees any earlier window once the new one is built, so the helpers always
        // reach the latest window.
        m_window =
            std::make_unique<TFormUzivatelskeProfily>(&main(), main().currentOwner(), main().ownerEditable());
        wire(*m_window);
        m_window->show();
        return *m_window;
    }
    // Index 0 of the administrator combo means yes and 1 means no: in English, 0 gives
    // "administrator: Yes" and 1 gives "administrator: No".
    void addAccount(const QString& name, const QString& password, int administrator) {
        control<MemoLine>(*m_window, "MemoUzivatelskeJmeno")->setText(name);
        control<MemoLine>(*m_window, "MemoHeslo")->setText(password);
        control<QComboBox>(*m_window, "CBAdministrator")->setCurrentIndex(administrator);
        control<QPushButton>(*m_window, "BtnPridat")->click();
    }
    QStringList listItems() const {
        QStringList items;
        for (int row = 0; row < control<QListWidget>(*m_window, "LBVysledek")->count(); ++row)
            items.append(control<QListWidget>(*m_window, "LBVysledek")->item(row)->text());
        return items;
    }
    // setSelected(true) adds the row to the selection without clearing other selected rows.
    void select(int row) { control<QListWidget>(*m_window, "LBVysledek")->item(row)->setSelected(true); }

    std::unique_ptr<TFormUzivatelskeProfily> m_window;
};

// What is shown: every control that the window can show or hide.
QStringList shownControls(const TFormUzivatelskeProfily& w) {
    // isHidden is used instead of isVisible, so the result reflects what the window shows or hides
    // even when it is not shown. The order of this list fixes the order of the expected strings.
    // Label1 is not in the list.
    QStringList shown;
    const QList<QPair<const char*, const QWidget*>> controls{
        {"Label2", control<QLabel>(w, "Label2")},
        {"MemoUzivatelskeJmeno", control<MemoLine>(w, "MemoUzivatelskeJmeno")},
        {"Label3", control<QLabel>(w, "Label3")},
        {"MemoHeslo", control<MemoLine>(w, "MemoHeslo")},
        {"Label4", control<QLabel>(w, "Label4")},
        {"CBAdministrator", control<QComboBox>(w, "CBAdministrator")},
        {"BtnPridat", control<QPushButton>(w, "BtnPridat")},
        {"BtnOdebrat", control<QPushButton>(w, "BtnOdebrat")},
        {"Label5", control<QLabel>(w, "Label5")},
        {"Label6", control<QLabel>(w, "Label6")},
        {"MemoHlavniAdministrator", control<MemoLine>(w, "MemoHlavniAdministrator")},
        {"Label7", control<WrapLabel>(w, "Label7")},
        {"BtnPridatHeslo", control<QPushButton>(w, "BtnPridatHeslo")},
        {"BtnSmazat", control<QPushButton>(w, "BtnSmazat")},
        {"LBVysledek", control<QListWidget>(w, "LBVysledek")},
        {"BtnOK", control<QPushButton>(w, "BtnOK")},
        {"BtnStorno", control<QPushButton>(w, "BtnStorno")},
        {"Memo1", control<MemoText>(w, "Memo1")},
        {"Memo2", control<MemoText>(w, "Memo2")},
    };
    for (const auto& [name, control] : controls)
        if (!control->isHidden())
            shown.append(QLatin1String(name));
    return shown;
}

TEST_F(UserAccountsWindowTest, EditingWithoutFilesShowsTheEntryFieldsOnly) {
    TFormUzivatelskeProfily& w = open();
    // Without files, the editing window hides Label7, both password buttons, the remove button,
    // Memo1 and Memo2.
    EXPECT_EQ(shownControls(w).join(' '),
              "Label2 MemoUzivatelskeJmeno Label3 MemoHeslo Label4 CBAdministrator "
              "BtnPridat Label5 Label6 MemoHlavniAdministrator LBVysledek BtnOK "
              "BtnStorno");
    EXPECT_EQ(control<QListWidget>(w, "LBVysledek")->count(), 0);
    EXPECT_EQ(control<QComboBox>(w, "CBAdministrator")->count(), 2);
    EXPECT_EQ(control<QComboBox>(w, "CBAdministrator")->currentText(), "Ano");
    EXPECT_EQ(w.windowTitle(), "Uživatelské profily");
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(),
              "Do následujících polí vepište uživatelské jméno, heslo a typ uživatelského účtu.");
    EXPECT_EQ(control<QLabel>(w, "Label1")->pos(), QPoint(3, 16));
    EXPECT_EQ(control<QPushButton>(w, "BtnStorno")->text(), "Storno");
    EXPECT_EQ(w.focusWidget(), control<MemoLine>(w, "MemoUzivatelskeJmeno"));
    EXPECT_FALSE(QDir(Folders::dataFolder()).exists()) << "opening creates no folder";
}

// The bytes of the list file after adding one account, per language.
struct LineCase {
    const char* name;
    Language language;
    const char* user;
    const char* password;
    int administrator;
    const char* bytes;
};

// Each expected line ends with CRLF. French puts a space before each colon and the other languages
// do not, and English writes an empty password as NONE.
const LineCase kLineCases[] = {
    {"czechNoPassword", Language::Czech, "Jan", "", 0,
     "U\xC5\xBEivatelsk\xC3\xA9 jm\xC3\xA9no: Jan, heslo: NEN\xC3\x8D, administr\xC3\xA1tor: Ano\r\n"},
    {"czechPasswordNotAdmin", Language::Czech, "Eva", "tajné 1", 1,
     "U\xC5\xBEivatelsk\xC3\xA9 jm\xC3\xA9no: Eva, heslo: tajn\xC3\xA9 1, administr\xC3\xA1tor: Ne\r\n"},
    {"englishNoPassword", Language::English, "Jan", "", 0,
     "User name: Jan, password: NONE, administrator: Yes\r\n"},
    {"frenchLabels", Language::French, "Luc", "x", 0,
     "Nom d'utilisateur : Luc, mot de passe : x, administrateur : Oui\r\n"},
};

class AccountLineTest : public UserAccountsWindowTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(AccountLineTest, AddingWritesTheLineInTheCurrentLanguage) {
    setCurrentLanguage(GetParam().language);
    TFormUzivatelskeProfily& w = open();
    addAccount(QString::fromUtf8(GetParam().user), QString::fromUtf8(GetParam().password),
               GetParam().administrator);
    EXPECT_EQ(readFileBytes(ownerFile(kList)), QByteArray(GetParam().bytes));
    // The list shows the same line without its trailing CRLF, which chopped(2) removes.
    EXPECT_EQ(listItems(), QStringList{QString::fromUtf8(GetParam().bytes).chopped(2)});
    // After a successful add the remove button appears, the fields are cleared, the combo returns
    // to index 0 and focus goes back to the user name.
    EXPECT_FALSE(control<QPushButton>(w, "BtnOdebrat")->isHidden());
    EXPECT_TRUE(control<MemoLine>(w, "MemoUzivatelskeJmeno")->text().isEmpty());
    EXPECT_TRUE(control<MemoLine>(w, "MemoHeslo")->text().isEmpty());
    EXPECT_EQ(control<QComboBox>(w, "CBAdministrator")->currentIndex(), 0);
    EXPECT_EQ(w.focusWidget(), control<MemoLine>(w, "MemoUzivatelskeJmeno"));
}

// Case names come from each LineCase's name. gtest needs them to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, AccountLineTest, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserAccountsWindowTest, ListAndFileStaySortedByTheWholeLine) {
    setCurrentLanguage(Language::English);
    open();
    addAccount("Petr", "", 0);
    addAccount("adam", "", 0);
    addAccount("Bob", "", 0);
    // The order ignores case: "adam" comes before "Bob" and "Petr", while a plain byte comparison
    // would put the lowercase name last.
    const QStringList expected{"User name: adam, password: NONE, administrator: Yes",
                               "User name: Bob, password: NONE, administrator: Yes",
                               "User name: Petr, password: NONE, administrator: Yes"};
    EXPECT_EQ(listItems(), expected);
    // The file holds the same lines joined by CRLF, with CRLF after the last one too.
    EXPECT_EQ(readFileBytes(ownerFile(kList)), (expected.join("\r\n") + "\r\n").toUtf8());
}

TEST_F(UserAccountsWindowTest, HandEditedListLoadsSortedAndIsWrittenBackSorted) {
    setCurrentLanguage(Language::English);
    writeFileBytes(ownerFile(kList), "zeta line\r\nalpha line\r\nUser name: mid\r\n");
    open();
    // Loaded lines are shown sorted the same way, but the file keeps its stored order until a
    // change rewrites it.
    EXPECT_EQ(listItems(), (QStringList{"alpha line", "User name: mid", "zeta line"}));
    EXPECT_EQ(readFileBytes(ownerFile(kList)), "zeta line\r\nalpha line\r\nUser name: mid\r\n")
        << "loading writes nothing";
    addAccount("Kim", "", 1);
    // Adding Kim rewrites the whole file sorted, so the hand-entered lines move into order around
    // the new one.
    EXPECT_EQ(readFileBytes(ownerFile(kList)), "alpha line\r\nUser name: Kim, password: NONE, administrator: "
                                               "No\r\nUser name: mid\r\nzeta line\r\n");
}

TEST_F(UserAccountsWindowTest, AddingWithoutUserNameWritesNothing) {
    TFormUzivatelskeProfily& w = open();
    control<MemoLine>(w, "MemoHeslo")->setText("secret");
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnPridat")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).text, "Musíte zadat uživatelské jméno!");
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::NoIcon);
    EXPECT_FALSE(QFile::exists(ownerFile(kList)));
    EXPECT_EQ(control<QListWidget>(w, "LBVysledek")->count(), 0);
    // The password field keeps what was typed.
    EXPECT_EQ(control<MemoLine>(w, "MemoHeslo")->text(), "secret");
}

TEST_F(UserAccountsWindowTest, RemovingTheSelectedLineRewritesTheFile) {
    writeFileBytes(ownerFile(kList), "b\r\na\r\nc\r\n");
    TFormUzivatelskeProfily& w = open();
    // Rows are sorted on load, so row 1 of the stored "b, a, c" is "b". The file is then rewritten
    // as "a\r\nc\r\n".
    select(1);
    control<QPushButton>(w, "BtnOdebrat")->click();
    EXPECT_EQ(listItems(), (QStringList{"a", "c"}));
    EXPECT_EQ(readFileBytes(ownerFile(kList)), "a\r\nc\r\n");
    EXPECT_FALSE(control<QPushButton>(w, "BtnOdebrat")->isHidden());
    EXPECT_EQ(w.focusWidget(), control<MemoLine>(w, "MemoUzivatelskeJmeno"));

    // Nothing selected: nothing removed, the file written again unchanged.
    control<QPushButton>(w, "BtnOdebrat")->click();
    EXPECT_EQ(listItems(), (QStringList{"a", "c"}));
    EXPECT_EQ(readFileBytes(ownerFile(kList)), "a\r\nc\r\n");
}

TEST_F(UserAccountsWindowTest, RemovingTheLastLineDeletesTheFile) {
    writeFileBytes(ownerFile(kList), "only\r\n");
    TFormUzivatelskeProfily& w = open();
    EXPECT_FALSE(control<QPushButton>(w, "BtnOdebrat")->isHidden());
    // Removing the only row deletes the file instead of leaving it empty, and it hides the remove
    // button.
    select(0);
    control<QPushButton>(w, "BtnOdebrat")->click();
    EXPECT_EQ(control<QListWidget>(w, "LBVysledek")->count(), 0);
    EXPECT_FALSE(QFile::exists(ownerFile(kList)));
    EXPECT_TRUE(control<QPushButton>(w, "BtnOdebrat")->isHidden());
}

// Bold state and the address memo after closing, for each way of closing.
struct CloseCase {
    const char* name;
    bool listAtStart;
    bool removeAll;
    bool ok;
    bool boldAfter;
};

// OK sets the main window's button by whether the list file exists when closing, while Storno
// leaves the button as it was. So after removing everything, OK turns it regular, but Storno keeps
// the starting bold although the file is gone. After adding, Storno leaves it regular beside a
// file that now exists.
const CloseCase kCloseCases[] = {
    {"okAfterRemovingAll", true, true, true, false},
    {"stornoAfterRemovingAll", true, true, false, true},
    {"okAfterAdding", false, false, true, true},
    {"stornoAfterAdding", false, false, false, false},
};

class AccountsCloseTest : public UserAccountsWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(AccountsCloseTest, OkSetsTheButtonByTheListFileAndBothRedrawTheAddressMemo) {
    const CloseCase& c = GetParam();
    if (c.listAtStart)
        writeFileBytes(ownerFile(kList), "line\r\n");
    // The button's starting weight matches whether the list file exists.
    setBoldState(control<QPushButton>(main(), "BtnUzivatelskeProfily"), c.listAtStart);
    control<MemoText>(main(), "MemoAdresaFirmy")->setPlainText("Street 1\nTown");
    // The scroll policy starts as-needed, so the test can see that both ways of closing set the
    // vertical bar to always on.
    control<MemoText>(main(), "MemoAdresaFirmy")->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TFormUzivatelskeProfily& w = open();
    if (c.removeAll) {
        select(0);
        control<QPushButton>(w, "BtnOdebrat")->click();
    } else {
        addAccount("Jan", "", 0);
    }
    (c.ok ? control<QPushButton>(w, "BtnOK") : control<QPushButton>(w, "BtnStorno"))->click();
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(w.result(), c.ok ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(isBold(control<QPushButton>(main(), "BtnUzivatelskeProfily")), c.boldAfter);
    EXPECT_EQ(control<MemoText>(main(), "MemoAdresaFirmy")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(control<MemoText>(main(), "MemoAdresaFirmy")->horizontalScrollBarPolicy(),
              Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(control<MemoText>(main(), "MemoAdresaFirmy")->toPlainText(), "Street 1\nTown");
}

INSTANTIATE_TEST_SUITE_P(Closing, AccountsCloseTest, ::testing::ValuesIn(kCloseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserAccountsWindowTest, EscapeActsAsStorno) {
    control<MemoText>(main(), "MemoAdresaFirmy")->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TFormUzivatelskeProfily& w = open();
    // Escape closes the window the way Storno does, including resetting the address memo's scroll
    // bar.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(control<MemoText>(main(), "MemoAdresaFirmy")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(UserAccountsWindowTest, MainPasswordIsStoredAtOnceAndShownInRed) {
    TFormUzivatelskeProfily& w = open();
    EXPECT_TRUE(control<QPushButton>(w, "BtnPridatHeslo")->isHidden());
    // Typing into the password field is what shows the add-password button.
    QTest::keyClicks(control<MemoLine>(w, "MemoHlavniAdministrator"), "Heslo 1");
    EXPECT_FALSE(control<QPushButton>(w, "BtnPridatHeslo")->isHidden());
    control<QPushButton>(w, "BtnPridatHeslo")->click();
    EXPECT_EQ(readFileBytes(ownerFile(kAdmin)), "Heslo 1") << "the password alone, no line break";
    EXPECT_TRUE(control<MemoLine>(w, "MemoHlavniAdministrator")->isHidden());
    EXPECT_TRUE(control<MemoLine>(w, "MemoHlavniAdministrator")->text().isEmpty());
    EXPECT_FALSE(control<WrapLabel>(w, "Label7")->isHidden());
    EXPECT_EQ(control<WrapLabel>(w, "Label7")->text(), "Heslo 1");
    // Only the hue is compared, so any shade of red passes.
    EXPECT_EQ(control<WrapLabel>(w, "Label7")->palette().color(QPalette::WindowText).hue(),
              QColor(Qt::red).hue()); // a red
    EXPECT_TRUE(control<QPushButton>(w, "BtnPridatHeslo")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w, "BtnSmazat")->isHidden());

    // The window is freed and built again to check what loads from the stored file.
    m_window.reset();
    TFormUzivatelskeProfily& again = open();
    EXPECT_TRUE(control<MemoLine>(again, "MemoHlavniAdministrator")->isHidden());
    EXPECT_EQ(control<WrapLabel>(again, "Label7")->text(), "Heslo 1");
    // Beside "Smazat", where the entry field was.
    EXPECT_EQ(control<WrapLabel>(again, "Label7")->pos(), QPoint(120, 155));
    EXPECT_LT(control<WrapLabel>(again, "Label7")->geometry().right(),
              control<QPushButton>(again, "BtnSmazat")->x());
    EXPECT_GE(control<WrapLabel>(again, "Label7")->height(),
              control<WrapLabel>(again, "Label7")->neededHeight());
    EXPECT_FALSE(control<QPushButton>(again, "BtnSmazat")->isHidden());
    EXPECT_TRUE(control<QPushButton>(again, "BtnPridatHeslo")->isHidden());
}

TEST_F(UserAccountsWindowTest, AddPasswordWithEmptyMemoWritesNothing) {
    TFormUzivatelskeProfily& w = open();
    // The field is set and then cleared before the click. With the field empty, the click writes
    // no file and leaves both the button and the field shown.
    control<MemoLine>(w, "MemoHlavniAdministrator")->setText("x");
    control<MemoLine>(w, "MemoHlavniAdministrator")->clear();
    control<QPushButton>(w, "BtnPridatHeslo")->click();
    EXPECT_FALSE(QFile::exists(ownerFile(kAdmin)));
    EXPECT_FALSE(control<QPushButton>(w, "BtnPridatHeslo")->isHidden());
    EXPECT_FALSE(control<MemoLine>(w, "MemoHlavniAdministrator")->isHidden());
}

TEST_F(UserAccountsWindowTest, DeletingThePasswordAsksFirst) {
    writeFileBytes(ownerFile(kAdmin), "root");
    TFormUzivatelskeProfily& w = open();

    // Enter in the real box answers its default, No.
    messages().answerInRealBox([](QMessageBox& box) { EXPECT_FALSE(pressInBox(box, Qt::Key_Return)); });
    control<QPushButton>(w, "BtnSmazat")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& question = messages().shown().at(0);
    EXPECT_EQ(question.defaultButton, QMessageBox::No);
    EXPECT_EQ(question.title, "Smazat heslo");
    EXPECT_EQ(question.text, "Opravdu chcete smazat heslo hlavního administrátora?");
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    // With No, both the file and the shown password stay as they were.
    EXPECT_EQ(readFileBytes(ownerFile(kAdmin)), "root");
    EXPECT_EQ(control<WrapLabel>(w, "Label7")->text(), "root");

    // This time the prepared answer is Yes, which deletes the file.
    messages().answer(QMessageBox::Yes);
    control<QPushButton>(w, "BtnSmazat")->click();
    EXPECT_FALSE(QFile::exists(ownerFile(kAdmin)));
    EXPECT_FALSE(control<WrapLabel>(w, "Label7")->isHidden());
    // Label7 stays shown but empty and the entry field returns. Neither password button shows
    // until something is typed, as the last step checks.
    EXPECT_TRUE(control<WrapLabel>(w, "Label7")->text().isEmpty());
    EXPECT_FALSE(control<MemoLine>(w, "MemoHlavniAdministrator")->isHidden());
    EXPECT_TRUE(control<MemoLine>(w, "MemoHlavniAdministrator")->text().isEmpty());
    EXPECT_TRUE(control<QPushButton>(w, "BtnSmazat")->isHidden());
    EXPECT_TRUE(control<QPushButton>(w, "BtnPridatHeslo")->isHidden());

    QTest::keyClicks(control<MemoLine>(w, "MemoHlavniAdministrator"), "n");
    EXPECT_FALSE(control<QPushButton>(w, "BtnPridatHeslo")->isHidden());
}

TEST_F(UserAccountsWindowTest, ReadOnlyShowsTheListAndThePasswordOnly) {
    writeFileBytes(ownerFile(kList), "b\r\na\r\n");
    writeFileBytes(ownerFile(kAdmin), "root");
    setOwner("Jan", false);
    // Only the data base folder is captured, so the comparison covers every file and folder under
    // it.
    const auto before = snapshotTree(TestEnv::dataBase());
    TFormUzivatelskeProfily& w = open();
    // An owner who is only viewed sees the list, the password label, their captions and the close
    // button.
    EXPECT_EQ(shownControls(w).join(' '), "Label5 Label6 Label7 LBVysledek BtnStorno");
    EXPECT_EQ(listItems(), (QStringList{"a", "b"}));
    EXPECT_EQ(control<WrapLabel>(w, "Label7")->text(), "root");
    // No empty band at the top: the heading stays there, the password
    // follows it and the list takes the rest down to the button.
    EXPECT_EQ(control<QLabel>(w, "Label1")->pos(), QPoint(3, 16));
    EXPECT_LT(control<WrapLabel>(w, "Label7")->y(), 72);
    EXPECT_GT(control<QLabel>(w, "Label5")->y(), control<WrapLabel>(w, "Label7")->geometry().bottom());
    EXPECT_GT(control<QListWidget>(w, "LBVysledek")->y(), control<QLabel>(w, "Label5")->geometry().bottom());
    EXPECT_LT(control<QListWidget>(w, "LBVysledek")->geometry().bottom(),
              control<QPushButton>(w, "BtnStorno")->y());
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Seznam uživatelských účtů a hesel.");
    // In this mode the Storno button reads OK and closes the dialog, and its tooltip changes to
    // match.
    EXPECT_EQ(control<QPushButton>(w, "BtnStorno")->text(), "OK");
    EXPECT_EQ(control<QPushButton>(w, "BtnStorno")->toolTip(),
              "Klikněte na toto tlačítko pro zavření dialogu");
    EXPECT_EQ(control<QListWidget>(w, "LBVysledek")->toolTip(),
              "Zde je zobrazen seznam vytvořených uživatelských účtů");
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnStorno"));
    control<QPushButton>(w, "BtnStorno")->click();
    EXPECT_EQ(snapshotTree(TestEnv::dataBase()), before);
}

// A stored password longer than its line wraps, broken anywhere, and the
// account list moves down instead of covering it.
TEST_F(UserAccountsWindowTest, LongStoredPasswordShowsWhole) {
    // Ninety characters with no spaces cannot be broken at words, so the label must wrap anywhere
    // and grow past one line.
    const QByteArray password(90, 'x');
    writeFileBytes(ownerFile(kAdmin), password);
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editing" : "viewing");
        setOwner("Jan", editable);
        TFormUzivatelskeProfily& w = open();
        EXPECT_EQ(control<WrapLabel>(w, "Label7")->text(), QString::fromLatin1(password));
        EXPECT_TRUE(control<WrapLabel>(w, "Label7")->textFlags() & Qt::TextWrapAnywhere);
        EXPECT_GT(control<WrapLabel>(w, "Label7")->height(),
                  control<WrapLabel>(w, "Label7")->fontMetrics().height());
        EXPECT_GE(control<WrapLabel>(w, "Label7")->height(), control<WrapLabel>(w, "Label7")->neededHeight());
        // The list caption starts below the label in both modes, so the wrapped text is never
        // covered.
        EXPECT_GT(control<QLabel>(w, "Label5")->y(), control<WrapLabel>(w, "Label7")->geometry().bottom());
        // The window is freed each round, so the next mode opens a fresh one.
        m_window.reset();
    }
}

TEST_F(UserAccountsWindowTest, ReadOnlyWithoutPasswordSaysNoneIsSet) {
    setOwner("Jan", false);
    setCurrentLanguage(Language::English);
    TFormUzivatelskeProfily& w = open();
    EXPECT_FALSE(control<WrapLabel>(w, "Label7")->isHidden());
    EXPECT_EQ(control<WrapLabel>(w, "Label7")->text(), "No main administrator password has been set.");
    // The message starts at x 120, where the stored password goes, and must end at least 10 pixels
    // inside the window's right edge.
    EXPECT_EQ(control<WrapLabel>(w, "Label7")->x(), 120);
    EXPECT_LE(control<WrapLabel>(w, "Label7")->geometry().right(), w.width() - 10);
    EXPECT_GE(control<WrapLabel>(w, "Label7")->height(), control<WrapLabel>(w, "Label7")->neededHeight());
    EXPECT_EQ(control<QPushButton>(w, "BtnStorno")->text(), "OK");
}

TEST_F(UserAccountsWindowTest, EnterMovesToTheNextField) {
    TFormUzivatelskeProfily& w = open();
    w.activateWindow();
    control<MemoLine>(w, "MemoUzivatelskeJmeno")->setFocus();
    // Return and keypad Enter both move focus forward without pressing a button, from the user
    // name through the password and combo to the main password field.
    pressKeyInWindow(&w, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), control<MemoLine>(w, "MemoHeslo"));
    pressKeyInWindow(&w, Qt::Key_Enter);
    EXPECT_EQ(w.focusWidget(), control<QComboBox>(w, "CBAdministrator"));
    pressKeyInWindow(&w, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), control<MemoLine>(w, "MemoHlavniAdministrator"));
    EXPECT_TRUE(w.isVisible()) << "Enter presses no button";
    EXPECT_FALSE(QFile::exists(ownerFile(kList)));
}

TEST_F(UserAccountsWindowTest, HiddenCreationOnlyLoads) {
    writeFileBytes(ownerFile(kList), "one\r\n");
    writeFileBytes(ownerFile(kAdmin), "root");
    const auto before = snapshotTree(TestEnv::dataBase());
    // The window is built without open(), so it is never shown.
    TFormUzivatelskeProfily hidden(&main(), main().currentOwner(), main().ownerEditable());
    wire(hidden);
    EXPECT_EQ(control<QListWidget>(hidden, "LBVysledek")->count(), 1);
    EXPECT_EQ(control<WrapLabel>(hidden, "Label7")->text(), "root");
    // Without show() the combo is still empty, while the shown window in the first test lists two
    // choices.
    EXPECT_EQ(control<QComboBox>(hidden, "CBAdministrator")->count(), 0);
    EXPECT_EQ(control<MemoText>(hidden, "Memo1")->text(), "Pro export účtů");
    EXPECT_EQ(control<MemoText>(hidden, "Memo2")->text(), "Pro hlavní admin. heslo");
    EXPECT_TRUE(control<MemoText>(hidden, "Memo1")->isHidden());
    EXPECT_TRUE(control<MemoText>(hidden, "Memo2")->isHidden());
    EXPECT_EQ(hidden.windowTitle(), "Uživatelské profily");
    // Creating the window only reads; the data folder stays unchanged.
    EXPECT_EQ(snapshotTree(TestEnv::dataBase()), before);
}

TEST_F(UserAccountsWindowTest, FilesWrittenOnWindowsAreReadInTheirCodePage) {
    // The bytes are written raw. The test expects them to load as the text shown below, with the
    // password file's trailing CRLF dropped from the label.
    writeFileBytes(ownerFile(kList), "U\x9Eivatelsk\xE9 jm\xE9no: Ji\xF8\xED\r\n");
    writeFileBytes(ownerFile(kAdmin), "\x9Ale\x9D\r\n");
    TFormUzivatelskeProfily& w = open();
    EXPECT_EQ(listItems(), QStringList{"Uživatelské jméno: Jiří"});
    EXPECT_EQ(control<WrapLabel>(w, "Label7")->text(), "šleť");
}

TEST_F(UserAccountsWindowTest, UnusableOwnerNameTouchesNoFile) {
    // The slash makes "a/b" unusable as an owner name, and the single report comes at opening.
    setOwner("a/b", true);
    messages().answer(QMessageBox::Ok);
    TFormUzivatelskeProfily& w = open();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    // Nothing could be loaded, so the window takes no changes either.
    EXPECT_TRUE(control<QPushButton>(w, "BtnPridat")->isHidden());
    // The hidden add button is clicked anyway. It brings no second message and no row, and the
    // name field is not cleared.
    addAccount("Jan", "", 0);
    EXPECT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(control<QListWidget>(w, "LBVysledek")->count(), 0);
    EXPECT_EQ(control<MemoLine>(w, "MemoUzivatelskeJmeno")->text(), "Jan");
    // Not even the data base folder gets any content.
    EXPECT_TRUE(snapshotTree(TestEnv::dataBase()).isEmpty());
}

// A stored file that cannot be read would be replaced by the next change
// (the list by the one new line, the password by nothing): the window says
// so and shows what it could read, with every change disabled.
struct UnreadableCase {
    const char* name;
    // This refers to kList or kAdmin, so it names the file to spoil and lets a case be told apart
    // by address.
    const QString& unreadable;
    const char* shown;
    const char* label7;
};

// Gives gtest a short printable name for each case instead of a dump of the struct's bytes.
void PrintTo(const UnreadableCase& c, std::ostream* out) {
    *out << c.name;
}

const UnreadableCase kUnreadableCases[] = {
    {"list", kList, "Label5 Label6 Label7 LBVysledek BtnStorno", "root"},
    {"password", kAdmin, "Label5 Label6 Label7 LBVysledek BtnStorno", ""},
};

class UserAccountsUnreadableTest : public UserAccountsWindowTest,
                                   public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UserAccountsUnreadableTest, OpensWithChangesDisabled) {
    const UnreadableCase& c = GetParam();
    writeFileBytes(ownerFile(kList), "stored\r\n");
    writeFileBytes(ownerFile(kAdmin), "root");
    // The just-written file is removed so storeUnreadable can place its own entry at that path.
    QFile::remove(ownerFile(c.unreadable));
    storeUnreadable(c.unreadable);
    messages().answer(QMessageBox::Ok);
    TFormUzivatelskeProfily& w = open();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_EQ(messages().shown().at(0).text,
              FileMessages::notReadViewOnly(ownerFile(c.unreadable)).message());
    EXPECT_EQ(shownControls(w).join(' '), c.shown);
    EXPECT_EQ(control<WrapLabel>(w, "Label7")->text(), c.label7) << "no password is made up";
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Seznam uživatelských účtů a hesel.");

    // Even when driven from code, nothing is written or deleted.
    addAccount("Petr", "pw", 0);
    // A row is selected only if one exists, since an unreadable list may show none.
    if (control<QListWidget>(w, "LBVysledek")->count() > 0)
        select(0);
    // The handlers are run directly because their buttons are hidden in this mode.
    runHandler(w, "BtnOdebratClick");
    control<MemoLine>(w, "MemoHlavniAdministrator")->setText("new");
    runHandler(w, "BtnPridatHesloClick");
    runHandler(w, "BtnSmazatClick");
    EXPECT_EQ(messages().shown().size(), 1);
    // The unreadable entry is still the symbolic link it was made as, pointing at /proc/self/mem.
    EXPECT_EQ(QFileInfo(ownerFile(c.unreadable)).symLinkTarget(), "/proc/self/mem");
    // The file that was readable must keep its bytes, and the address comparison picks which of
    // the two to check.
    if (&c.unreadable != &kList) {
        EXPECT_EQ(readFileBytes(ownerFile(kList)), "stored\r\n");
    }
    if (&c.unreadable != &kAdmin) {
        EXPECT_EQ(readFileBytes(ownerFile(kAdmin)), "root");
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UserAccountsUnreadableTest, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserAccountsWindowTest, FailedWriteLeavesListAndFieldsAsTheyWere) {
    TFormUzivatelskeProfily& w = open();
    QDir().mkpath(ownerFile(kList)); // a folder where the file must go
    messages().answer(QMessageBox::Ok);
    addAccount("Jan", "pw", 0);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_EQ(control<QListWidget>(w, "LBVysledek")->count(), 0)
        << "an account that is not stored is not listed";
    // The typed name and password stay in their fields, and the remove button stays hidden because
    // no account was stored.
    EXPECT_EQ(control<MemoLine>(w, "MemoUzivatelskeJmeno")->text(), "Jan");
    EXPECT_EQ(control<MemoLine>(w, "MemoHeslo")->text(), "pw");
    EXPECT_TRUE(control<QPushButton>(w, "BtnOdebrat")->isHidden());
}

TEST_F(UserAccountsWindowTest, FailedPasswordWriteKeepsThePasswordInTheField) {
    TFormUzivatelskeProfily& w = open();
    // A folder at the password file's path makes the write fail.
    QDir().mkpath(ownerFile(kAdmin));
    control<MemoLine>(w, "MemoHlavniAdministrator")->setText("root");
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnPridatHeslo")->click();
    EXPECT_EQ(messages().shown().size(), 1);
    // The field keeps its text, the label stays hidden and the add button stays shown, just as
    // before the click.
    EXPECT_FALSE(control<MemoLine>(w, "MemoHlavniAdministrator")->isHidden());
    EXPECT_EQ(control<MemoLine>(w, "MemoHlavniAdministrator")->text(), "root");
    EXPECT_TRUE(control<WrapLabel>(w, "Label7")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w, "BtnPridatHeslo")->isHidden());
}

// The printed list reads the two files itself; what the window stores is
// what it prints, line for line, and nothing once everything is deleted.
TEST_F(UserAccountsWindowTest, PrintedListReadsWhatTheWindowStores) {
    // English is set first, because the stored lines use the language that is current when they
    // are added.
    setCurrentLanguage(Language::English);
    TFormUzivatelskeProfily& w = open();
    addAccount("Petr", "p1", 1);
    addAccount("Adam", "", 0);
    control<MemoLine>(w, "MemoHlavniAdministrator")->setText("root pw");
    control<QPushButton>(w, "BtnPridatHeslo")->click();
    OwnerListInput input;
    // The test expects OwnerListSources for "Jan" to read the files this window just wrote. The
    // accounts come back sorted and joined by "\n", with no trailing break.
    ASSERT_TRUE(OwnerListSources::readFiles("Jan", input));
    EXPECT_EQ(input.accounts, QString("User name: Adam, password: NONE, administrator: Yes\n"
                                      "User name: Petr, password: p1, administrator: No"));
    EXPECT_EQ(input.mainAdminPassword, QString("root pw"));

    // Row 0 is removed twice, which empties the list and deletes its file.
    for (int i = 0; i < 2; ++i) {
        select(0);
        control<QPushButton>(w, "BtnOdebrat")->click();
    }
    // Yes is prepared so the password deletion goes through.
    messages().answer(QMessageBox::Yes);
    control<QPushButton>(w, "BtnSmazat")->click();
    OwnerListInput empty;
    ASSERT_TRUE(OwnerListSources::readFiles("Jan", empty));
    // With both files gone, each field is std::nullopt rather than an empty string.
    EXPECT_EQ(empty.accounts, std::nullopt);
    EXPECT_EQ(empty.mainAdminPassword, std::nullopt);
}

TEST_F(UserAccountsWindowTest, MainWindowButtonOpensTheWindowModally) {
    setBoldState(control<QPushButton>(main(), "BtnUzivatelskeProfily"), false);
    // The callback runs while the button's click is still inside the modal loop. It adds an
    // account and confirms, so the click returns only after OK.
    whenModalShown([this](QWidget* modal) {
        auto* w = qobject_cast<TFormUzivatelskeProfily*>(modal);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->parentWidget(), &main());
        control<MemoLine>(*w, "MemoUzivatelskeJmeno")->setText("Jan");
        control<QPushButton>(*w, "BtnPridat")->click();
        control<QPushButton>(*w, "BtnOK")->click();
    });
    control<QPushButton>(main(), "BtnUzivatelskeProfily")->click();
    // OK with a list file present turns the button bold.
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnUzivatelskeProfily")));
    EXPECT_TRUE(QFile::exists(ownerFile(kList)));
    EXPECT_TRUE(main().findChildren<TFormUzivatelskeProfily*>().isEmpty()) << "freed after closing";
}

} // namespace
