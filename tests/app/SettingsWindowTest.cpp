/*
 * Drives the settings dialog through its Settings.ini file. Each case writes or removes the file,
 * builds the window with open(), works its controls, then compares the file's bytes, or a one-line
 * state string, with what is expected. state() condenses the check boxes and the chosen view into
 * that string. allOptions() builds the thirteen sections that OK writes, in the order it writes
 * them. The fixture owns the window and destroys it in TearDown before AppTest::TearDown runs.
 */
#include "AppTest.h"
#include "support/Controls.h"

#include "app/TFormNastaveni.h"
#include "widgets/HintFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

namespace {

// The window's state as one line: the check boxes (x checked, . not, and a
// trailing - when disabled), then the selected view (or "none").
QString state(const TFormNastaveni& w) {
    // Yields one or two characters per box: a checked, disabled box gives "x-", and an unchecked,
    // enabled one gives ".".
    auto box = [](const QCheckBox* b) {
        return QString(b->isChecked() ? QStringLiteral("x") : QStringLiteral(".")) +
               (b->isEnabled() ? QString() : QStringLiteral("-"));
    };
    // Stays "none" when no listed button is checked, as in the allOff case, where Report=0
    // unchecks the default view.
    QString view = QStringLiteral("none");
    // A later checked button overwrites an earlier one in view, so only the last checked name is
    // kept.
    for (const QRadioButton* b :
         {control<QRadioButton>(w, "RBVelkeIkony"), control<QRadioButton>(w, "RBMaleIkony"),
          control<QRadioButton>(w, "RBSeznam"), control<QRadioButton>(w, "RBDetaily"),
          control<QRadioButton>(w, "RBMiniatury"), control<QRadioButton>(w, "RBPodSebou")}) {
        if (b->isChecked())
            view = b->objectName();
    }
    // With the defaults this gives "xxx RBDetaily .x.": the three calendar boxes are checked, then
    // comes the view, then update check off, hint on and notes off. "...-" means that the third
    // box is unchecked and also disabled.
    return box(control<QCheckBox>(w, "CBCislaTydnu")) + box(control<QCheckBox>(w, "CBDnes")) +
           box(control<QCheckBox>(w, "CBKolecko")) + QLatin1Char(' ') + view + QLatin1Char(' ') +
           box(control<QCheckBox>(w, "CBAktualizacePriStartu")) +
           box(control<QCheckBox>(w, "CBZobrazovatNapovedu")) +
           box(control<QCheckBox>(w, "CBUlozitPoznamky"));
}

// Every option as OK writes it into a file that had none of them.
QByteArray allOptions(const QList<int>& values) {
    // Sections in the order the file must hold them. Index 3 is the only one whose key is Enabled;
    // it carries the enabled state of the third box, not a check.
    const char* sections[] = {"ShowWeekNumbers", "ShowToday", "ShowCircle",  "ShowCircleEnabled", "LargeIcon",
                              "SmallIcon",       "List",      "Report",      "Thumbnail",         "Tile",
                              "CheckUpdates",    "ShowHint",  "IncludeNotes"};
    QByteArray bytes;
    // 13 is the size of sections, and values must have at least 13 entries because at() is used.
    // For example, values.at(0)=1 yields "[ShowWeekNumbers]\r\nChecked=1\r\n".
    for (int i = 0; i < 13; ++i)
        bytes += QByteArray("[") + sections[i] + "]\r\n" + (i == 3 ? "Enabled=" : "Checked=") +
                 QByteArray::number(values.at(i)) + "\r\n";
    return bytes;
}

class SettingsWindowTest : public AppTest {
protected:
    // make_unique builds the new window before the assignment destroys any previous one, so a
    // second open() briefly has two windows alive.
    TFormNastaveni& open() {
        m_window = std::make_unique<TFormNastaveni>();
        return *m_window;
    }
    void TearDown() override {
        m_window.reset();
        AppTest::TearDown();
    }
    std::unique_ptr<TFormNastaveni> m_window;
};

struct LoadCase {
    const char* name;
    QByteArray file;
    const char* state;
};

// Pairs each file's bytes with the state expected after loading it; an empty file means that no
// Settings.ini is written at all. otherOptionsOn shows that a non-zero value such as 5 counts as
// checked. notIntegersReadAsDefault shows that a non-number keeps the default.
const LoadCase kLoadCases[] = {
    {"noFile", "", "xxx RBDetaily .x."},
    {"allOff",
     "[ShowWeekNumbers]\r\nChecked=0\r\n[ShowToday]\r\nChecked=0\r\n[ShowCircle]\r\nChecked=0\r\n"
     "[ShowCircleEnabled]\r\nEnabled=0\r\n[Report]\r\nChecked=0\r\n[ShowHint]\r\nChecked=0\r\n",
     "...- none ..."},
    {"todayOffCircleStillEnabled", "[ShowToday]\r\nChecked=0\r\n", "x.x RBDetaily .x."},
    {"circleDisabled", "[ShowCircleEnabled]\r\nEnabled=0\r\n[ShowCircle]\r\nChecked=0\r\n",
     "xx.- RBDetaily .x."},
    {"lastViewWins", "[LargeIcon]\r\nChecked=1\r\n[Tile]\r\nChecked=1\r\n", "xxx RBPodSebou .x."},
    {"listOnly", "[Report]\r\nChecked=0\r\n[List]\r\nChecked=1\r\n", "xxx RBSeznam .x."},
    {"otherOptionsOn", "[CheckUpdates]\r\nChecked=1\r\n[IncludeNotes]\r\nChecked=5\r\n", "xxx RBDetaily xxx"},
    {"notIntegersReadAsDefault", "[ShowHint]\r\nChecked=no\r\n[CheckUpdates]\r\nChecked=\r\n",
     "xxx RBDetaily .x."},
};

class SettingsLoadTest : public SettingsWindowTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SettingsLoadTest, CreationLoadsEveryOption) {
    const LoadCase& c = GetParam();
    // An empty case stands for a missing file, so the final check expects readFileBytes to yield
    // the same empty bytes.
    if (!c.file.isEmpty())
        writeFileBytes(settingsPath(), c.file);
    EXPECT_EQ(state(open()), QString::fromLatin1(c.state));
    // Loading writes nothing.
    EXPECT_EQ(readFileBytes(settingsPath()), c.file);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsLoadTest, ::testing::ValuesIn(kLoadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, OkWritesEveryOptionAndKeepsTheLanguage) {
    const QByteArray languages =
        "[Czech]\r\nChecked=0\r\n[Dutch]\r\nChecked=0\r\n[English]\r\nChecked=1\r\n[French]\r\nChecked=0\r\n";
    writeFileBytes(settingsPath(), languages);
    TFormNastaveni& w = open();
    w.show();
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.isHidden());
    // The language sections stay first and untouched. The thirteen option sections are appended
    // after them with the loaded defaults: all four calendar values 1, only Report among the
    // views, and only ShowHint among the last three.
    EXPECT_EQ(readFileBytes(settingsPath()), languages + allOptions({1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}));
}

TEST_F(SettingsWindowTest, OkWritesTheChangedOptionsInPlace) {
    // Because every section already exists, the changed values must replace them where they stand
    // rather than being appended. Each toggled box flips between 0 and 1, and the view moves from
    // Report to Thumbnail.
    writeFileBytes(settingsPath(), allOptions({1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}));
    TFormNastaveni& w = open();
    w.show();
    control<QCheckBox>(w, "CBCislaTydnu")->click();
    control<QRadioButton>(w, "RBMiniatury")->click();
    control<QCheckBox>(w, "CBAktualizacePriStartu")->click();
    control<QCheckBox>(w, "CBZobrazovatNapovedu")->click();
    control<QCheckBox>(w, "CBUlozitPoznamky")->click();
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_EQ(readFileBytes(settingsPath()), allOptions({0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1}));
}

TEST_F(SettingsWindowTest, TodayOptionGovernsTheCircleOption) {
    TFormNastaveni& w = open();
    w.show();
    // Unchecking CBDnes disables CBKolecko but keeps its check. The write then records ShowCircle
    // Checked=1 with ShowCircleEnabled Enabled=0.
    control<QCheckBox>(w, "CBDnes")->click();
    EXPECT_FALSE(control<QCheckBox>(w, "CBKolecko")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(w, "CBKolecko")->isChecked());
    // The data folder must exist for OK to write; without it, OK reports an error and writes
    // nothing, as OkThatCannotWriteReportsAndStaysOpen shows.
    QDir().mkpath(TestEnv::dataFolder());
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_EQ(readFileBytes(settingsPath()), allOptions({1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0}));
    // A second window reads the file just written back: the third box comes back checked but
    // disabled.
    EXPECT_EQ(state(open()), "x.x- RBDetaily .x.");
    control<QCheckBox>(*m_window, "CBDnes")->click();
    EXPECT_TRUE(control<QCheckBox>(*m_window, "CBKolecko")->isEnabled());
}

TEST_F(SettingsWindowTest, CancelWritesNothing) {
    const QByteArray before = "[ShowHint]\r\nChecked=1\r\n; a comment\r\n";
    writeFileBytes(settingsPath(), before);
    // Both ways of cancelling run in turn on a fresh window against the same file. The comment
    // line in before must survive as well, so any rewrite at all would show.
    for (const auto& cancel : std::initializer_list<std::function<void(TFormNastaveni&)>>{
             [](TFormNastaveni& w) { control<QPushButton>(w, "BtnStorno")->click(); },
             [](TFormNastaveni& w) { pressKey(control<QCheckBox>(w, "CBDnes"), Qt::Key_Escape); }}) {
        TFormNastaveni& w = open();
        w.show();
        control<QCheckBox>(w, "CBZobrazovatNapovedu")->click();
        control<QRadioButton>(w, "RBSeznam")->click();
        cancel(w);
        EXPECT_TRUE(w.isHidden());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(readFileBytes(settingsPath()), before);
    }
}

// Each TFormNastaveni() temporary is built, read and destroyed without being shown. The snapshots
// prove that construction reads Settings.ini yet changes nothing under the root, while EXPECT_NE
// confirms that the write itself did change the tree.
TEST_F(SettingsWindowTest, HiddenInstanceOnlyReads) {
    QDir().mkpath(TestEnv::dataFolder());
    const auto before = snapshotTree(TestEnv::root());
    EXPECT_FALSE(control<QCheckBox>(TFormNastaveni(), "CBUlozitPoznamky")->isChecked());
    writeFileBytes(settingsPath(), "[IncludeNotes]\r\nChecked=1\r\n");
    const auto withNotes = snapshotTree(TestEnv::root());
    EXPECT_TRUE(control<QCheckBox>(TFormNastaveni(), "CBUlozitPoznamky")->isChecked());
    EXPECT_EQ(snapshotTree(TestEnv::root()), withNotes);
    EXPECT_NE(before, withNotes);
}

TEST_F(SettingsWindowTest, OkThatCannotWriteReportsAndStaysOpen) {
    // Deleting all data removed DataFolder while the window was open.
    QDir(TestEnv::dataFolder()).removeRecursively();
    TFormNastaveni& w = open();
    w.show();
    // The answer is set before the click that raises the critical message.
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnOK")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(QFile::exists(settingsPath()));
}

TEST_F(SettingsWindowTest, HintOptionWaitsForItsReader) {
    QDir().mkpath(TestEnv::dataFolder());
    TFormNastaveni& w = open();
    w.show();
    // After the hint box is unchecked and OK is pressed, Hints::enabled() still reports true: this
    // window only stores the option.
    control<QCheckBox>(w, "CBZobrazovatNapovedu")->click();
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_TRUE(Hints::enabled());
}

TEST_F(SettingsWindowTest, EnterMovesToTheNextControl) {
    TFormNastaveni& w = open();
    w.show();
    QApplication::setActiveWindow(&w);
    control<QCheckBox>(w, "CBCislaTydnu")->setFocus();
    // Return on a check box moves focus to the next box instead of accepting the dialog. The
    // focus-chain checks pin the order of the last three boxes.
    pressKey(control<QCheckBox>(w, "CBCislaTydnu"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QCheckBox>(w, "CBDnes"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(control<QCheckBox>(w, "CBAktualizacePriStartu")->nextInFocusChain(),
              control<QCheckBox>(w, "CBZobrazovatNapovedu"));
    EXPECT_EQ(control<QCheckBox>(w, "CBZobrazovatNapovedu")->nextInFocusChain(),
              control<QCheckBox>(w, "CBUlozitPoznamky"));
}

TEST_F(SettingsWindowTest, TextsFollowTheCurrentLanguage) {
    setCurrentLanguage(Language::French);
    TFormNastaveni& w = open();
    w.show();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Paramètres"));
    EXPECT_EQ(control<QRadioButton>(w, "RBPodSebou")->text(), QStringLiteral("Mosaïque"));
    EXPECT_EQ(control<QPushButton>(w, "BtnStorno")->text(), "Annuler");
    EXPECT_EQ(control<QPushButton>(w, "BtnOK")->toolTip(),
              "Cliquez sur ce bouton pour enregistrer les paramètres");
    EXPECT_EQ(w.size(), QSize(370, 500));
}

} // namespace
