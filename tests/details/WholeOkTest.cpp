// Every detail window's OK is one change: all of its files, or none. A file
// that cannot be written (here: larger than the disk takes), a kill at any
// step of putting the files in place, and another running copy holding the
// writer lock each leave the files wholly as they were, or wholly as the OK
// stored them once the next start has finished the commit. The window keeps
// what was entered, so a later OK stores it.
#include "DetailWindowFixture.h"
#include "WarrantyTabControls.h"
#include "support/Controls.h"

#include "SlotNoteControls.h"
#include "app/TFormOsobniUdaje.h"
#include "common/ErrorTexts.h"
#include "common/FileMessages.h"
#include "common/WriterLock.h"
#include "core/details/UserAccounts.h"
#include "core/record/ComponentSlot.h"
#include "core/store/StagedFiles.h"
#include "details/TFormPoznamky.h"
#include "details/TFormPoznamkySlot.h"
#include "details/TFormSeriovaCisla.h"
#include "details/TFormUzivatelskeProfily.h"
#include "details/TFormZakladniDeskaDetaily.h"
#include "details/TFormZaruka.h"
#include "details/WarrantyCalendar.h"
#include "details/WarrantyPeriodEdit.h"
#include "support/Controls.h"
#include "support/core/FileSizeLimit.h"
#include "support/core/KilledChild.h"
#include "widgets/Memo.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace {

using Files = QMap<QString, QByteArray>;

// Paths are formed by plain concatenation onto dataFolder(), which relative() undoes by cutting
// off that many characters.
QString dataFile(const QString& name) {
    return TestEnv::dataFolder() + name;
}

// Owner files are the owner name every window here is opened with, followed by the file's suffix.
QString janFile(const QString& suffix) {
    return dataFile(QStringLiteral("Jan") + suffix);
}

// The CPU's entry in the slot table; cpuControls relies on it being an element of componentSlots()
// to get its tab index.
const ComponentSlot& cpu() {
    return *findComponentSlot(QStringLiteral("CPU"));
}

// Unchecked downcast; each case passes only the window it created as T.
template <typename T> T& as(QDialog& window) {
    return static_cast<T&>(window);
}

// One file of an OK: its path and what it holds before (empty: no file).
struct OkFile {
    // A function rather than a string, because the path depends on the data folder and the slot,
    // known only at run time.
    QString (*path)();
    QByteArray before;
};

struct OkCase {
    const char* name;
    // In the order the OK writes them, each new content larger than the one
    // before, so a disk that takes less than one of them stops the OK there.
    std::vector<OkFile> files;
    // Creates and shows the window for the stored files and makes the user's change.
    std::function<std::unique_ptr<QDialog>(TFormHlavni& main)> open;
    // Presses the window's own OK; SetUp calls it once, and the tests call it again on a newly
    // opened window or on the one kept open after a failure.
    std::function<void(QDialog& window)> ok;
    bool savedMessage = false; // a stored OK ends with an information box
    bool deletes = false;      // the OK deletes its files, which takes no room on the disk
};

// gtest prints the case by its name in failure output instead of dumping its bytes.
void PrintTo(const OkCase& c, std::ostream* out) {
    *out << c.name;
}

// Stored settings with remember set and period 2; used as a case's before content and by putBefore
// for every warranty case.
const QByteArray kSettings =
    "[WarrantyCPU]\r\nValue=2\r\n[NoWarrantyCPU]\r\nChecked=0\r\n[RememberWarrantyCPU]\r\nChecked=1\r\n";
// The Note line pads the stored dates file with 120 characters.
const QByteArray kDates =
    "[Warranty]\r\nCPUFrom=1.2.2025\r\nCPUTo=1.2.2027\r\nNote=" + QByteArray(120, 'x') + "\r\n";

WarrantyTab cpuControls(QDialog& window) {
    // The tab index is the CPU entry's position in componentSlots(), taken by pointer difference.
    return warrantyTab(window, int(&cpu() - componentSlots().data()));
}

// The CPU's tab shows (its component is recorded), with a stored warranty.
std::unique_ptr<QDialog> openWarranty(TFormHlavni& main) {
    auto window = std::make_unique<TFormZaruka>(&main, QStringLiteral("Jan"));
    // Shown at once, since the tests check the window is still visible after a refused OK.
    window->show();
    return window;
}

// One entry per detail-window OK; SetUp asserts that every listed file differs after the OK.
const OkCase kCases[] = {
    {"warranty",
     {{[] { return janFile(cpu().settingsFile()); }, kSettings},
      {[] { return janFile(cpu().warrantyFile()); }, kDates}},
     [](TFormHlavni& main) {
         auto window = openWarranty(main);
         const WarrantyTab c = cpuControls(*window);
         c.SpinEdit->setValue(3);
         c.MonthCalendarOd->setSelectedDate({2025, 3, 1});
         // The period is set before the click, since the end date is computed only when the start
         // calendar is clicked.
         emit c.MonthCalendarOd->clicked({2025, 3, 1});
         return window;
     },
     [](QDialog& w) { cpuControls(w).BtnOK->click(); },
     true},
    {"warrantyCancelled",
     {{[] { return janFile(cpu().warrantyFile()); }, kDates},
      {[] { return janFile(cpu().settingsFile()); }, kSettings}},
     [](TFormHlavni& main) {
         auto window = openWarranty(main);
         // Setting the box turns the OK into a deletion of both files, listed dates first.
         cpuControls(*window).CBNeniZaruka->setChecked(true);
         return window;
     },
     [](QDialog& w) { cpuControls(w).BtnOK->click(); },
     true,
     true},
    {"warrantySerial",
     {{[] { return janFile(cpu().serialFile()); }, "SN-1"}},
     [](TFormHlavni& main) {
         auto window = openWarranty(main);
         // The serial number has its own button, BtnOKSN, and its own file.
         cpuControls(*window).MemoSN->setText(QStringLiteral("SN-2"));
         return window;
     },
     [](QDialog& w) { cpuControls(w).BtnOKSN->click(); }},
    {"slotNote",
     {{[] { return janFile(cpu().noteFile()); }, "note"}},
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormPoznamkySlot>(cpu(), &main, QStringLiteral("Jan"));
         window->show();
         slotNoteMemo(*window)->setText(QStringLiteral("our note"));
         return window;
     },
     [](QDialog& w) { slotNoteOk(as<TFormPoznamkySlot>(w))->click(); }},
    {"ownerNotes",
     {{[] { return janFile(QStringLiteral("_Poznamky.ini")); },
       "[Doleva]\r\nChecked=1\r\n[Doprostred]\r\nChecked=0\r\n[Doprava]\r\nChecked=0\r\n"},
      {[] { return janFile(QStringLiteral("_Poznamky.ext")); }, "note"}},
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormPoznamky>(&main, QStringLiteral("Jan"), true);
         window->show();
         control<QRadioButton>(*window, "RBDoprava")->setChecked(true);
         // 120 characters make the new notes file larger than the ini file written before it, as
         // the files list's size order requires.
         control<MemoText>(*window, "MemoPoznamky")->setText(QString(120, QLatin1Char('n')));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
    {"ownerNotesDeleted",
     {{[] { return janFile(QStringLiteral("_Poznamky.ini")); },
       "[Doleva]\r\nChecked=1\r\n[Doprostred]\r\nChecked=0\r\n[Doprava]\r\nChecked=0\r\n"},
      {[] { return janFile(QStringLiteral("_Poznamky.ext")); }, "note"}},
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormPoznamky>(&main, QStringLiteral("Jan"), true);
         window->show();
         // An emptied memo makes the OK delete both owner-notes files.
         control<MemoText>(*window, "MemoPoznamky")->clear();
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); },
     false,
     true},
    {"serialNumbers",
     {{[] { return janFile(QStringLiteral("_SeriovaCisla.ext")); }, "A 1"}},
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormSeriovaCisla>(&main, QStringLiteral("Jan"), true);
         window->show();
         control<MemoText>(*window, "MemoSeriovaCisla")->setText(QStringLiteral("C 3"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
    {"userAccounts",
     {{[] { return janFile(UserAccounts::listSuffix()); }, "A\r\n"}},
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormUzivatelskeProfily>(&main, QStringLiteral("Jan"), true);
         window->show();
         control<MemoLine>(*window, "MemoUzivatelskeJmeno")->setText(QStringLiteral("Petr"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnPridat")->click(); }},
    {"mainAdministrator",
     {{[] { return janFile(UserAccounts::adminSuffix()); }, ""}},
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormUzivatelskeProfily>(&main, QStringLiteral("Jan"), true);
         window->show();
         control<MemoLine>(*window, "MemoHlavniAdministrator")->setText(QStringLiteral("ours"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnPridatHeslo")->click(); }},
    {"motherboardDetails",
     {{[] { return janFile(QStringLiteral("_ZakladniDeskaDetaily.ini")); }, "[USB]\r\nNumber=6\r\n"}},
     [](TFormHlavni& main) -> std::unique_ptr<QDialog> {
         auto window = std::make_unique<TFormZakladniDeskaDetaily>(&main, QStringLiteral("Jan"), true);
         window->show();
         window->findChild<QSpinBox*>(QStringLiteral("SpinEditUSB"))->setValue(8);
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
    {"personalData",
     {{[] { return dataFile(QStringLiteral("OsobniJmeno.ext")); }, "A"},
      {[] { return dataFile(QStringLiteral("OsobniTelefon.ext")); }, "1"},
      {[] { return dataFile(QStringLiteral("OsobniEmail.ext")); }, "a@b"},
      {[] { return dataFile(QStringLiteral("OsobniWeb.ext")); }, "w"}},
     [](TFormHlavni&) -> std::unique_ptr<QDialog> {
         // Personal data lives directly in the data folder, with no owner prefix, and this window
         // takes no main window.
         auto window = std::make_unique<TFormOsobniUdaje>();
         window->show();
         // Each new value is longer than the one before it, 3, 6, 15 and 28 bytes, in the order
         // the files are listed.
         control<MemoLine>(*window, "MemoOsobniJmeno")->setText(QStringLiteral("Jan"));
         control<MemoLine>(*window, "MemoOsobniTelefon")->setText(QStringLiteral("123456"));
         control<MemoLine>(*window, "MemoOsobniEmail")->setText(QStringLiteral("jan@example.org"));
         control<MemoLine>(*window, "MemoOsobniWeb")->setText(QStringLiteral("https://example.org/jan/page"));
         return window;
     },
     [](QDialog& w) { control<QPushButton>(w, "BtnOK")->click(); }},
};

// SetUp runs each case's OK once to learn m_after; the tests then restore the before files and run
// the same OK again under a disk limit, a kill or a held lock.
class WholeOkTest : public DetailWindowTest, public ::testing::WithParamInterface<OkCase> {
protected:
    void SetUp() override {
        DetailWindowTest::SetUp();
        const OkCase& c = GetParam();
        putBefore();
        // Snapshot of the data folder holding only the before files.
        m_before = snapshotTree(TestEnv::dataFolder());
        // The OK as it goes through, once, for what it stores.
        std::unique_ptr<QDialog> window = c.open(main());
        // Only OKs that end with an information box get an answer queued; a leftover answer would
        // fail the pendingAnswers check.
        if (c.savedMessage)
            messages().answer(QMessageBox::Ok);
        c.ok(*window);
        window.reset();
        m_after = snapshotTree(TestEnv::dataFolder());
        ASSERT_EQ(messages().pendingAnswers(), 0);
        messages().clearShown();
        for (const OkFile& file : c.files)
            ASSERT_NE(m_before.value(relative(file.path())), m_after.value(relative(file.path())));
        // Restores the before state for the test body.
        putBefore();
    }
    void TearDown() override {
        // Both settings are static, so they are reset here even when a test stopped midway.
        StagedFiles::setStepHook({});
        WriterLock::setWaitMs(0);
        DetailWindowTest::TearDown();
    }
    // Turns an absolute path into the key snapshotTree uses.
    static QString relative(const QString& path) { return path.mid(TestEnv::dataFolder().size()); }
    void putBefore() {
        // The whole folder is removed first, so files an earlier OK created do not carry into the
        // next round.
        QDir(TestEnv::dataFolder()).removeRecursively();
        QDir().mkpath(TestEnv::dataFolder());
        for (const OkFile& file : GetParam().files)
            if (!file.before.isEmpty())
                writeFileBytes(file.path(), file.before);
        // All three warranty cases get the CPU's presence, settings and dates files, so the tab
        // shows with a stored warranty, even for warrantySerial, whose list names only the serial
        // file.
        if (qstrncmp(GetParam().name, "warranty", 8) == 0) {
            writeFileBytes(janFile(QLatin1String(cpu().presenceFile)), "Intel");
            writeFileBytes(janFile(cpu().settingsFile()), kSettings);
            writeFileBytes(janFile(cpu().warrantyFile()), kDates);
        }
    }
    // The files are as before, or as the OK stores them.
    void expectFiles(const Files& expected, const std::string& where) {
        const Files now = snapshotTree(TestEnv::dataFolder());
        // The message names which known state the folder matches, telling a mixed result apart
        // from a plain old or new one.
        EXPECT_TRUE(now == expected) << where << ": "
                                     << (now == m_before  ? "as before"
                                         : now == m_after ? "as stored"
                                                          : "mixed");
    }
    // A second OK, once nothing is in the way, stores what was entered.
    void expectInputKept(QDialog& window, const std::string& where) {
        messages().clearShown();
        if (GetParam().savedMessage)
            messages().answer(QMessageBox::Ok);
        // Runs on the same window, with nothing in the way, to show the refused OK kept the
        // entered values.
        GetParam().ok(window);
        EXPECT_EQ(messages().pendingAnswers(), 0) << where;
        expectFiles(m_after, where + ", then OK again");
    }

    Files m_before;
    Files m_after;
};

TEST_P(WholeOkTest, AFileThatCannotBeWrittenLeavesEveryFileAsItWas) {
    const OkCase& c = GetParam();
    if (c.deletes)
        GTEST_SKIP() << "deleting takes no room on the disk";
    // Each listed file in turn is made the one that fails.
    for (size_t failing = 0; failing < c.files.size(); ++failing) {
        const std::string where = "file " + std::to_string(failing) + " failing";
        putBefore();
        messages().clearShown();
        const QString path = c.files[failing].path();
        const qsizetype size = m_after.value(relative(path)).size();
        for (size_t earlier = 0; earlier < failing; ++earlier)
            ASSERT_LT(m_after.value(relative(c.files[earlier].path())).size(), size) << where;
        std::unique_ptr<QDialog> window = c.open(main());
        // The answer dismisses the error box the failure shows.
        messages().answer(QMessageBox::Ok);
        {
            FileSizeLimit fullDisk(rlim_t(size - 1));
            c.ok(*window);
        }
        ASSERT_EQ(messages().shown().size(), 1) << where;
        EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical) << where;
        // The size limit stands for a full disk: the write meets EFBIG, which the message tells.
        EXPECT_EQ(messages().shown()[0].text, FileMessages::notWritten(path, EFBIG).message()) << where;
        EXPECT_TRUE(window->isVisible()) << where;
        expectFiles(m_before, where);
        expectInputKept(*window, where);
    }
}

// Ended as a kill ends it before each step of the commit; the next start
// finishes what was begun.
TEST_P(WholeOkTest, AKillAtAnyStepOfTheCommitLeavesTheFilesOldOrNew) {
    const OkCase& c = GetParam();
    std::vector<StagedFiles::Step> steps;
    {
        std::unique_ptr<QDialog> window = c.open(main());
        if (c.savedMessage)
            messages().answer(QMessageBox::Ok);
        // This first run only records the commit's steps, so the loop knows how many kill points
        // there are.
        StagedFiles::setStepHook([&](StagedFiles::Step step) { steps.push_back(step); });
        c.ok(*window);
        StagedFiles::setStepHook({});
        messages().clearShown();
    }
    // The journal, a put per file, the journal's removal, then the removal
    // of each file written over.
    ASSERT_GE(steps.size(), c.files.size() + 2);
    const auto journal = std::find(steps.begin(), steps.end(), StagedFiles::Step::WriteJournal);
    ASSERT_NE(journal, steps.end());
    // journalAt separates kills that must leave the old files from those that must leave the new
    // ones.
    const int journalAt = int(journal - steps.begin());
    for (int killAt = 0; killAt < int(steps.size()); ++killAt) {
        const std::string where = "killed at step " + std::to_string(killAt);
        putBefore();
        std::unique_ptr<QDialog> window = c.open(main());
        QDialog& shown = *window;
        EXPECT_TRUE(KilledChild::run(
            [killAt] {
                // Installed in the child; the hook counts steps from 0 and ends the child as
                // killed when the count reaches killAt.
                StagedFiles::setStepHook([killAt, count = 0](StagedFiles::Step) mutable {
                    if (count++ == killAt)
                        KilledChild::endAsKilled();
                });
            },
            [&] { c.ok(shown); }))
            << where;
        // Stands for the next start's recovery, run over both the data and the documents folders.
        EXPECT_TRUE(StagedFiles::recoverAll({TestEnv::dataFolder(), TestEnv::documentsFolder()}));
        // Before the journal was written nothing was promised; after it, all was.
        expectFiles(killAt <= journalAt ? m_before : m_after, where);
        messages().clearShown();
    }
}

TEST_P(WholeOkTest, AnotherCopyWritingRefusesTheOkAndKeepsTheInput) {
    const OkCase& c = GetParam();
    std::unique_ptr<QDialog> window = c.open(main());
    // A wait of 50 ms keeps the refused OK quick.
    WriterLock::setWaitMs(50);
    // Another running copy's lock: a descriptor of its own.
    const int other = ::open(QFile::encodeName(WriterLock::path()).constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    // LOCK_EX on a separate descriptor conflicts with the window's own flock on the same file, as
    // a second process's lock would.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    messages().answer(QMessageBox::Ok);
    c.ok(*window);
    ::close(other);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(messages().shown()[0].text, ErrorTexts::text("ErrorAnotherCopyWriting"));
    EXPECT_TRUE(window->isVisible());
    expectFiles(m_before, "while another copy writes");
    expectInputKept(*window, "after the other copy");
}

// Names each instance after its case, as in Windows/WholeOkTest.<test>/warranty.
INSTANTIATE_TEST_SUITE_P(Windows, WholeOkTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
