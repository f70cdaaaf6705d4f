// Creation, the return to the start window and the close question.
#include "MainWindowFixture.h"
#include "support/Controls.h"

#include "common/AppExit.h"
#include "common/Clock.h"
#include "common/TextFile.h"
#include "record/WorkMode.h"
#include "widgets/Memo.h"
#include "widgets/platform/Connectivity.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolTip>

namespace {

// The expected first-use notice; its two sentences are joined by a bare carriage return.
const QString kFirstUse =
    QStringLiteral("Před prvním použitím programu musíte nejprve vytvořit seznam majitelů.\r"
                   "Pro jeho vytvoření klikněte na tlačítko \"Přidat nového majitele\".");
// The expected notice after the last owner is gone; the return cases with notice set check for it.
const QString kAfterDelete = QStringLiteral(
    "Smazali jste všechny majitele a proto musíte před použitím programu nejprve vytvořit seznam "
    "majitelů nebo naimportovat existující seznam.");

bool exists(const QString& path) {
    return QFileInfo::exists(path);
}

// Creation in the three states of DocumentsFolder.
struct FirstUseCase {
    const char* name;
    // Whether DocumentsFolder exists before the window is created.
    bool folder;
    QString content; // a file in the folder, "" for none
    // Whether the first-use notice is expected. When it is, the folder must also end up missing
    // and the open-owner button off.
    bool notice;
};

class FirstUseTest : public MainWindowTest, public ::testing::WithParamInterface<FirstUseCase> {};

TEST_P(FirstUseTest, NoticeAndOpenButtonFollowTheDocumentsFolder) {
    const FirstUseCase& c = GetParam();
    // Removes the folder SetUp created, so each case builds its own state from nothing.
    QDir(TestEnv::documentsFolder()).removeRecursively();
    if (c.folder)
        QDir().mkpath(TestEnv::documentsFolder());
    if (!c.content.isEmpty())
        writeFileBytes(TestEnv::documentsFolder() + c.content, "x");
    // An empty data folder is made first, so the test can check that creation removes it.
    QDir().mkpath(TestEnv::dataFolder());
    // The answer is queued before createWindow because the notice is shown during creation.
    if (c.notice)
        messages().answer(QMessageBox::Ok);
    createWindow();

    // When the notice is shown, even a folder that existed empty is gone afterwards; the empty
    // case ends with no DocumentsFolder.
    EXPECT_EQ(exists(TestEnv::documentsFolder()), !c.notice);
    EXPECT_FALSE(exists(TestEnv::dataFolder())); // an empty data folder is removed too
    EXPECT_EQ(start().openOwner->isEnabled(), !c.notice);
    if (c.notice) {
        ASSERT_EQ(messages().shown().size(), 1);
        const MessageRequest& box = messages().shown().first();
        EXPECT_EQ(box.text, kFirstUse);
        EXPECT_EQ(box.title, QStringLiteral("Tessaro"));
        EXPECT_EQ(box.icon, QMessageBox::NoIcon);
        EXPECT_EQ(box.buttons, QMessageBox::Ok);
    } else {
        EXPECT_TRUE(messages().shown().isEmpty());
    }
}

// A folder holding only oeminfo.ini counts as having content: no notice, just as with an owner
// file.
INSTANTIATE_TEST_SUITE_P(Folders, FirstUseTest,
                         ::testing::Values(FirstUseCase{"missing", false, "", true},
                                           FirstUseCase{"empty", true, "", true},
                                           FirstUseCase{"onlyOemInfo", true, "oeminfo.ini", false},
                                           FirstUseCase{"owner", true, "A_Majitel.maj", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, DataFolderWithContentStays) {
    // A data folder that holds a file is kept, unlike the empty one removed in the first-use
    // cases.
    writeFileBytes(TestEnv::dataFolder() + "Settings.ini", "[Czech]\r\nChecked=1\r\n");
    createWindow();
    EXPECT_TRUE(exists(TestEnv::dataFolder() + "Settings.ini"));
}

TEST_F(MainWindowTest, InternetItemsFollowTheTestAtCreation) {
    // Both connection states run in one test, and each pass recreates the window.
    for (const bool online : {false, true}) {
        setInternetConnectedOverride(online);
        createWindow();
        EXPECT_EQ(control<QMenu>(w(), "Dleitodkazy1")->menuAction()->isVisible(), online);
        EXPECT_EQ(control<QAction>(w(), "Aktualizace1")->isVisible(), online);
        EXPECT_EQ(control<QAction>(w(), "Domovskstrnka1")->isVisible(), online);
        // Fixed for the run: a connection coming up later changes nothing.
        setInternetConnectedOverride(!online);
        // newOwner reuses the existing window, so the menu must keep the visibility it got at
        // creation.
        newOwner();
        EXPECT_EQ(control<QMenu>(w(), "Dleitodkazy1")->menuAction()->isVisible(), online);
    }
}

TEST_F(MainWindowTest, CreationSetsHintsFocusAndToday) {
    // A fixed clock makes the date picker's starting date predictable.
    Clock::setFixed(QDateTime(QDate(2007, 3, 5), QTime(8, 0)));
    createWindow();
    // The tooltip palette is application-wide, so creating the window sets it for every tooltip.
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(166, 202, 240));
    EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->toolTipDuration(), 5000);
    EXPECT_EQ(w().focusWidget(), control<QPushButton>(w(), "BtnUvodniPanel"));
    EXPECT_EQ(control<QDateEdit>(w(), "DatePickerSestaveno")->date(), QDate(2007, 3, 5));
}

// Back to the start window.

class ShowOrder : public QObject {
public:
    // Records whether the main window was visible at the moment the watched object received a Show
    // event.
    explicit ShowOrder(const QWidget& main) : m_main(main) {}
    bool mainVisibleWhenStartShown = false;
    // Returns false so the event still reaches its target; each Show overwrites the flag, so the
    // last show is the one that counts.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            mainVisibleWhenStartShown = m_main.isVisible();
        return false;
    }

private:
    const QWidget& m_main;
};

TEST_F(MainWindowTest, ReturnFromAnOpenedOwnerShowsTheStartWindowFirst) {
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Stored"));
    w().enterWorkMode(WorkMode::SelectOwner);
    w().offerOwnerSelection(false);
    ShowOrder order(w());
    start().installEventFilter(&order);
    control<QPushButton>(w(), "BtnUvodniPanel")->click();
    // The main window was still visible when the start window showed, so the start window appears
    // before the main window hides.
    EXPECT_TRUE(order.mainVisibleWhenStartShown);
    EXPECT_FALSE(start().isHidden());
    EXPECT_TRUE(w().isHidden());
    EXPECT_FALSE(control<QPushButton>(w(), "BtnPridat")->isHidden());
    EXPECT_TRUE(start().openOwner->isEnabled());
    for (QLabel* label :
         {control<QLabel>(w(), "Label30"), control<QLabel>(w(), "Label31"), control<QLabel>(w(), "Label32")})
        EXPECT_TRUE(label->isHidden());
    EXPECT_TRUE(messages().shown().isEmpty());
}

struct ReturnCase {
    const char* name;
    QString owner;                      // typed in the add mode
    bool owners;                        // another owner is stored
    bool buttonOn;                      // the open-owner button before
    QMessageBox::StandardButton answer; // NoButton: no question expected
    bool notice;                        // FirstUseAfterDelete1 expected
    // The open-owner button's expected state after the return.
    bool buttonAfter;
    // Whether the owner's file exists after the return.
    bool saved;
};

class ReturnTest : public MainWindowTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnTest, AddModeReturn) {
    const ReturnCase& c = GetParam();
    newOwner();
    // Without other owners, the whole documents folder is removed, including SetUp's Stored file.
    if (!c.owners)
        QDir(TestEnv::documentsFolder()).removeRecursively();
    w().offerOwnerSelection(c.buttonOn);
    control<MemoLine>(w(), "MemoMajitel")->setText(c.owner);
    // Answers are queued in the order the boxes appear: the save question first, then the notice.
    if (c.answer != QMessageBox::NoButton)
        messages().answer(c.answer);
    if (c.notice)
        messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnUvodniPanel")->click();

    QStringList texts;
    for (const MessageRequest& box : messages().shown())
        texts << box.text;
    QStringList expected;
    if (c.answer != QMessageBox::NoButton)
        expected << QStringLiteral("Ještě jste neuložili zadaného majitele. Chcete jej uložit nyní?");
    if (c.notice)
        expected << kAfterDelete;
    EXPECT_EQ(texts, expected);
    if (c.answer != QMessageBox::NoButton) {
        EXPECT_EQ(messages().shown().first().title, QStringLiteral("Neuložený majitel"));
        EXPECT_EQ(messages().shown().first().icon, QMessageBox::Warning);
        EXPECT_EQ(messages().shown().first().buttons, QMessageBox::Yes | QMessageBox::No);
    }
    EXPECT_TRUE(w().isHidden());
    EXPECT_FALSE(start().isHidden());
    EXPECT_EQ(start().openOwner->isEnabled(), c.buttonAfter);
    // For an empty name this checks for _Majitel.maj, which none of these cases writes; for Stored
    // it finds SetUp's file.
    EXPECT_EQ(TextFile::exists(TestEnv::documentsFolder() + c.owner + "_Majitel.maj"), c.saved);
}

// nameNoOwnersLeft traced: a new name, the folder removed and the button on. Answering No saves
// nothing, the after-delete notice follows, and the button ends off.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReturnTest,
    ::testing::Values(
        ReturnCase{"nameNoOwnersLeft", "Nový", false, true, QMessageBox::No, true, false, false},
        ReturnCase{"nameOwnersExist", "Nový", true, false, QMessageBox::No, false, true, false},
        ReturnCase{"nameSaved", "Nový", false, false, QMessageBox::Yes, false, true, true},
        ReturnCase{"emptyNoOwners", "", false, true, QMessageBox::NoButton, true, false, false},
        ReturnCase{"emptyButtonAlreadyOff", "", false, false, QMessageBox::NoButton, false, false, false},
        ReturnCase{"emptyOwnersExist", "", true, false, QMessageBox::NoButton, false, true, false},
        ReturnCase{"storedName", "Stored", true, false, QMessageBox::NoButton, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ReturnStaysWhenSaveRefusesTheName) {
    newOwner();
    // The save refuses a/b, so after Yes the second box, the one titled Zadat jméno majitele,
    // appears. The window stays, with Label30 shown and the name kept.
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("a/b"));
    messages().answer(QMessageBox::Yes);
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnUvodniPanel")->click();
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown()[1].title, QStringLiteral("Zadat jméno majitele"));
    EXPECT_FALSE(w().isHidden());
    EXPECT_FALSE(control<QLabel>(w(), "Label30")->isHidden());
    EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->text(), QStringLiteral("a/b"));
}

TEST_F(MainWindowTest, ReturnWithDisabledOwnerAndNoFileOnlyHidesTheLabels) {
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Gone"));
    // In SelectOwner, a name with no stored file makes the return only hide the three labels; the
    // window stays shown.
    w().enterWorkMode(WorkMode::SelectOwner);
    control<QPushButton>(w(), "BtnUvodniPanel")->click();
    EXPECT_FALSE(w().isHidden());
    for (QLabel* label :
         {control<QLabel>(w(), "Label30"), control<QLabel>(w(), "Label31"), control<QLabel>(w(), "Label32")})
        EXPECT_TRUE(label->isHidden());
}

TEST_F(MainWindowTest, NewOwnerButtonClicksTheStartWindowsButton) {
    newOwner();
    w().enterWorkMode(WorkMode::SelectOwner);
    const int before = start().newOwnerClicks;
    control<QPushButton>(w(), "BtnNovyMajitel")->click();
    // The click is counted on the start window's side, and Label30 stays visible on the main
    // window.
    EXPECT_EQ(start().newOwnerClicks, before + 1);
    EXPECT_FALSE(control<QLabel>(w(), "Label30")->isHidden());
}

// Closing.

struct CloseCase {
    const char* name;
    WorkMode mode;
    QString owner;
    QList<QMessageBox::StandardButton> answers;
    QStringList titles; // questions expected, in order
    bool closes;
    bool saved;                  // the owner-list file exists afterwards
    const char* typed = nullptr; // typed over the owner's name once the mode is entered
};

class CloseTest : public MainWindowTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseTest, AtMostOneQuestion) {
    const CloseCase& c = GetParam();
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(c.owner);
    // Every mode except adding first passes through SelectOwner and records the owner as loaded;
    // EditCurrentOwner is then entered on top of that.
    if (c.mode != WorkMode::AddNewOwner) {
        w().enterWorkMode(WorkMode::SelectOwner);
        ASSERT_TRUE(w().rememberLoadedOwner(c.owner));
    }
    if (c.mode == WorkMode::EditCurrentOwner)
        w().enterWorkMode(WorkMode::EditCurrentOwner);
    if (c.typed)
        control<MemoLine>(w(), "MemoMajitel")->setText(QString::fromUtf8(c.typed));
    // A phone number is typed in every case, so a refused close can be checked to have kept the
    // typed data.
    control<MemoLine>(w(), "MemoTelefon")->setText(QStringLiteral("555"));
    for (const auto answer : c.answers)
        messages().answer(answer);

    bool canClose = true;
    // canClose starts true, so a refusal shows up as false.
    w().FormCloseQuery(canClose);

    QStringList titles;
    for (const MessageRequest& box : messages().shown())
        titles << box.title;
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(canClose, c.closes);
    // Stored's file comes from SetUp, so opened and the edit cases expect it whatever the answer.
    EXPECT_EQ(TextFile::exists(TestEnv::documentsFolder() + c.owner + "_Majitel.maj"), c.saved);
    if (!c.closes) {
        EXPECT_EQ(control<MemoLine>(w(), "MemoTelefon")->text(), QStringLiteral("555"));
    }
}

const QString kUnsaved = QStringLiteral("Neuložený majitel");
const QString kEditing = QStringLiteral("Neuložené změny");
const QString kMissing = QStringLiteral("Zadat jméno majitele");

// addStoredNameNo traced: a stored name typed in add mode brings the editing question, not the
// unsaved one, and No keeps the window open.
INSTANTIATE_TEST_SUITE_P(
    Cases, CloseTest,
    ::testing::Values(
        CloseCase{"addEmptyName", WorkMode::AddNewOwner, "", {}, {}, true, false},
        CloseCase{"addNewNameNo", WorkMode::AddNewOwner, "Nový", {QMessageBox::No}, {kUnsaved}, true, false},
        CloseCase{"addNewNameYes", WorkMode::AddNewOwner, "Nový", {QMessageBox::Yes}, {kUnsaved}, true, true},
        CloseCase{
            "addStoredNameNo", WorkMode::AddNewOwner, "Stored", {QMessageBox::No}, {kEditing}, false, true},
        CloseCase{"editNo", WorkMode::EditCurrentOwner, "Stored", {QMessageBox::No}, {kEditing}, false, true},
        CloseCase{
            "editYes", WorkMode::EditCurrentOwner, "Stored", {QMessageBox::Yes}, {kEditing}, true, true},
        // While editing, the mode decides, not the typed name's owner-list file.
        CloseCase{"editEmptiedNameNo",
                  WorkMode::EditCurrentOwner,
                  "Stored",
                  {QMessageBox::No},
                  {kEditing},
                  false,
                  true,
                  ""},
        CloseCase{"editEmptiedNameYes",
                  WorkMode::EditCurrentOwner,
                  "Stored",
                  {QMessageBox::Yes, QMessageBox::Ok},
                  {kEditing, kMissing},
                  false,
                  true,
                  ""},
        CloseCase{"editRenamedNo",
                  WorkMode::EditCurrentOwner,
                  "Stored",
                  {QMessageBox::No},
                  {kEditing},
                  false,
                  true,
                  "Nový"},
        CloseCase{"opened", WorkMode::SelectOwner, "Stored", {}, {}, true, true},
        CloseCase{"refusedName",
                  WorkMode::AddNewOwner,
                  "a\\b",
                  {QMessageBox::Yes, QMessageBox::Ok},
                  {kUnsaved, kMissing},
                  false,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, EditingQuestionJoinsThreeLinesWithCarriageReturns) {
    newOwner();
    // Stored typed in add mode brings the editing question, as in addStoredNameNo.
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Stored"));
    messages().answer(QMessageBox::No);
    bool canClose = true;
    w().FormCloseQuery(canClose);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(
        messages().shown().first().text,
        QStringLiteral("Upravujete současného majitele, ale neukončili jste úpravy kliknutím na tlačítko "
                       "\"Uložit\".\rPokud kliknete na \"Ano\", změny se uloží a program se ukončí,\rpokud "
                       "kliknete na \"Ne\", vrátíte se k práci v programu."));
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Warning);
}

TEST_F(MainWindowTest, PermittedCloseEndsTheProgramRefusedCloseDoesNot) {
    newOwner();
    control<MemoLine>(w(), "MemoMajitel")->setText(QStringLiteral("Stored"));
    messages().answer(QMessageBox::No);
    // The refused close event stays unaccepted, and the program is not ended.
    QCloseEvent refused;
    QApplication::sendEvent(&w(), &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(AppExit::terminated());

    // With the name cleared, the add-mode close asks nothing, as in addEmptyName, so the close
    // goes through and ends the program.
    control<MemoLine>(w(), "MemoMajitel")->clear();
    QCloseEvent permitted;
    QApplication::sendEvent(&w(), &permitted);
    EXPECT_TRUE(permitted.isAccepted());
    EXPECT_TRUE(AppExit::terminated());
}

} // namespace
