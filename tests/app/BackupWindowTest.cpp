/*
 * Tests the backup window end to end: exporting the data and documents folders into a .tsa/.tsd
 * pair, restoring them with a restart of the program, and how the window behaves while its job
 * runs on another thread. Scripted message, file dialog and password answers stand in for the
 * user, and each must be queued before the click that leads to it. The fixture owns the window and
 * the password script and frees the window first in TearDown. JobLatch hooks a step of the
 * export's or the restore's journal to hold the worker, so a test can inspect the window mid-job
 * before releasing it. BackupOpeningTest opens the window from the start window and the main menu
 * and checks when it is freed.
 */
#include "AppTest.h"
#include "BackupFiles.h"
#include "OpenOwnerFixture.h"
#include "support/Controls.h"
#include "support/core/OtherCopy.h"

#include "app/GlyphButton.h"
#include "app/TFormExportImport.h"
#include "app/TFormStart.h"
#include "app/WaitCursor.h"
#include "common/AppExit.h"
#include "common/ErrorCause.h"
#include "common/ErrorTexts.h"
#include "common/IniFile.h"
#include "common/Language.h"
#include "common/WriterLock.h"
#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"
#include "core/backup/ExportJournal.h"
#include "core/backup/RestoreJournal.h"
#include "record/TFormHlavni.h"
#include "widgets/MessageService.h"
#include "widgets/QtTranslations.h"
#include "widgets/WindowInstance.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <future>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// The archive's entries under the backup password; the failure's message in
// their place when it cannot be read.
QList<QString> entriesOf(const QString& archive) {
    const Result<BackupArchive> opened = BackupArchive::open(archive, BackupPassword::value());
    // A failed open passes its failure on, so a failure of either step becomes the single entry
    // returned, and a comparison of entry lists then shows the message in its output.
    const Result<QList<QString>> names = opened ? opened->entryNames() : opened.failure();
    return names ? *names : QList<QString>{names.failure().message()};
}

// Compared as it stands, trailing slash included, with the directory the file dialog is asked to
// open.
QString documentsBase() {
    return TestEnv::documentsBase() + QLatin1Char('/');
}
// The name answered in the export's file dialog, without suffix; the export writes base().tsa and
// base().tsd from it.
QString base() {
    return documentsBase() + QStringLiteral("zaloha");
}

// The owners' files as the program keeps them.
void fillBothFolders() {
    // The documents folder gets an owner file with a non-ASCII name and an INI file, exactly the
    // two entries the .tsd is expected to hold.
    fillFolder(TestEnv::dataFolder());
    writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Jan Novák_Majitel.maj"), "Jan Novák");
    writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("oeminfo.ini"), "[General]\r\n");
}

// Runs the window's events until the flow a click started has ended: no job
// runs any more and the close button is usable again.
void finishWork(const TFormExportImport& w) {
    // A running flow disables all three buttons, so the close button being enabled again marks its
    // end. The ASSERT returns only from this helper, so after a timeout the caller's own checks
    // still run.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return control<QPushButton>(w, "BtnZavrit")->isEnabled(); }, 60000))
        << "the work did not end";
}
// The click runs synchronously, so any scripted answer it leads to must already be queued.
void clickAndFinish(const TFormExportImport& w, const char* button) {
    control<QPushButton>(w, button)->click();
    finishWork(w);
}

// Holds a job's work at the first pass of a step of the export's or the
// restore's journal until released (a minute at most), then lets the step
// go on, or fail with failWith. A fixture keeps it until its windows are
// gone, so the hook is never changed under a worker.
class JobLatch {
public:
    // The hook returns 0 for every other step and for every pass of this step after the first, so
    // only that first pass is held and, once released, reports failWith to the journal.
    explicit JobLatch(ExportJournal::Step step, int failWith = 0) {
        ExportJournal::setStepHook(
            [this, step, failWith](ExportJournal::Step at) { return at == step ? hold(failWith) : 0; });
        // Remembers which journal's hook to clear, since the two constructors set different ones.
        m_clear = [] { ExportJournal::setStepHook({}); };
    }
    // The restore's step is held with 0, so after release it always goes on.
    explicit JobLatch(RestoreJournal::Step step) {
        RestoreJournal::setStepHook(
            [this, step](RestoreJournal::Step at) { return at == step ? hold(0) : 0; });
        m_clear = [] { RestoreJournal::setStepHook({}); };
    }
    // Releasing first lets a worker still waiting in hold go on at once instead of sleeping out
    // its minute; only then is the hook cleared.
    ~JobLatch() {
        release();
        m_clear();
    }
    bool held() const { return m_held; }
    // A promise's set_value may be called once and throws on a second call; call_once turns the
    // test's release and the destructor's into one.
    void release() {
        std::call_once(m_once, [this] { m_release.set_value(); });
    }

private:
    // exchange lets only the first caller wait, any later or concurrent caller returns 0 at once.
    // held() turns true before the wait starts, so waitUntilHeld can see the worker while it sits
    // here; wait_for gives up after 60 s.
    int hold(int failWith) {
        if (m_held.exchange(true))
            return 0;
        m_released.wait_for(std::chrono::seconds(60));
        return failWith;
    }
    // Written by the worker, read by the window's thread through held(), hence atomic.
    std::atomic<bool> m_held{false};
    std::promise<void> m_release;
    // Initialised from m_release, which is declared before it and so already built; shared so the
    // worker can wait on a copy while the test keeps the promise.
    std::shared_future<void> m_released = m_release.get_future().share();
    std::once_flag m_once;
    std::function<void()> m_clear;
};

// The events qWaitFor processes meanwhile are what let the window start the job on its worker.
void waitUntilHeld(const JobLatch& latch) {
    ASSERT_TRUE(QTest::qWaitFor([&latch] { return latch.held(); }, 60000)) << "the work never got there";
}

// Runs the event loop until a call queued behind everything pending has run.
bool queuedCallRuns(QObject* context) {
    // ran is set only by the queued call, on this same thread, so it needs no atomic. If this
    // thread were blocked waiting for the job, the call would never run and qWaitFor would return
    // false after the minute.
    bool ran = false;
    QMetaObject::invokeMethod(
        context, [&ran] { ran = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&ran] { return ran; }, 60000);
}

class BackupWindowTest : public AppTest {
protected:
    // Both folders exist before each test; a test that needs them absent removes them itself.
    void SetUp() override {
        AppTest::SetUp();
        QDir().mkpath(TestEnv::dataFolder());
        QDir().mkpath(TestEnv::documentsFolder());
    }
    // Frees the window before uninstalling the scripted prompt its job may ask, and both before
    // the base fixture tears down.
    void TearDown() override {
        m_window.reset();
        m_prompt.reset();
        AppTest::TearDown();
    }
    // Replaces, and so frees, any window from an earlier open; m_accepted is never reset here,
    // looping tests reset it themselves.
    TFormExportImport& open() {
        m_window = std::make_unique<TFormExportImport>();
        QObject::connect(m_window.get(), &QDialog::accepted, [this] { m_accepted = true; });
        return *m_window;
    }
    // Exports both folders through the window into base().
    void exportPair() {
        // The file answer is queued before the click; the window is freed afterwards so the next
        // open starts with a fresh one.
        dialogs().answerFile(base());
        clickAndFinish(open(), "BtnExportovat");
        m_window.reset();
    }
    // Answers the import question with Yes, picks the archive and, when
    // asked, confirms the message that follows.
    void importFrom(const QString& archive, bool confirmMessage = false) {
        // Queued in the order the window asks them: the question, the file dialog, then the
        // message after the job.
        messages().answer(QMessageBox::Yes);
        dialogs().answerFile(archive);
        if (confirmMessage)
            messages().answer(QMessageBox::Ok);
        // The spy exists before the click, so an importEnded emitted during it is counted too.
        QSignalSpy ended(m_window.get(), &TFormExportImport::importEnded);
        control<QPushButton>(*m_window, "BtnImportovat")->click();
        // The spy is checked first because wait() only notices emissions that come after it is
        // called.
        ASSERT_TRUE(!ended.isEmpty() || ended.wait(60000)) << "the import did not end";
        // Exactly one importEnded for each import.
        EXPECT_EQ(ended.size(), 1);
    }
    // All three enabled is the window's idle state between flows.
    static bool buttonsEnabled(const TFormExportImport& w) {
        return control<QPushButton>(w, "BtnExportovat")->isEnabled() &&
               control<QPushButton>(w, "BtnImportovat")->isEnabled() &&
               control<QPushButton>(w, "BtnZavrit")->isEnabled();
    }
    // Both gauges hidden means no job is showing progress.
    static bool gaugesHidden(const TFormExportImport& w) {
        return control<QProgressBar>(w, "GaugeSoubory")->isHidden() &&
               control<QProgressBar>(w, "GaugeCelkem")->isHidden();
    }

    // m_prompt is built with the fixture, so the scripted prompt is installed before any window
    // opens.
    ScriptedPasswordPrompt& prompt() { return m_prompt->prompt(); }

    // Declared first: freed after the window, which waits for its job.
    std::unique_ptr<JobLatch> m_latch;
    std::unique_ptr<TFormExportImport> m_window;
    // Built as a member initialiser, before SetUp runs, and reset in TearDown after the window.
    std::unique_ptr<PasswordPromptScript> m_prompt = std::make_unique<PasswordPromptScript>();
    // Set by the window's accepted signal; a test looping over cases resets it before each pass.
    bool m_accepted = false;
};

TEST_F(BackupWindowTest, CreationShowsTheExplanation) {
    TFormExportImport& w = open();
    EXPECT_EQ(w.windowTitle(), "Export/Import");
    EXPECT_EQ(control<QLabel>(w, "Label4")->text(),
              "Pozor - soubory se vždy přepisují! Po úspěšném dokončení importu bude program restartován.");
    EXPECT_TRUE(control<QLabel>(w, "Label4")->font().bold());
    EXPECT_TRUE(control<QLabel>(w, "Label4")->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(control<QLabel>(w, "Label1")->wordWrap());
    EXPECT_EQ(control<QPushButton>(w, "BtnExportovat")->text(), "Exportovat...");
    EXPECT_EQ(control<QPushButton>(w, "BtnImportovat")->toolTip(),
              "Klikněte na toto tlačítko pro načtení zálohy ze souborů");
    EXPECT_EQ(control<QPushButton>(w, "BtnZavrit")->text(), "Zavřít");
    EXPECT_TRUE(control<QPushButton>(w, "BtnExportovat")->isDefault());
    EXPECT_TRUE(buttonsEnabled(w));
    EXPECT_TRUE(gaugesHidden(w));
    for (const QProgressBar* gauge :
         {control<QProgressBar>(w, "GaugeSoubory"), control<QProgressBar>(w, "GaugeCelkem")}) {
        EXPECT_EQ(gauge->minimum(), 0);
        EXPECT_EQ(gauge->maximum(), 100);
        EXPECT_TRUE(gauge->isTextVisible());
    }
    // Neither hint is set, so the title bar offers no close button.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowSystemMenuHint);
    w.show();
    // Once shown, the focus is on Zavřít, not on the default button BtnExportovat.
    EXPECT_EQ(w.focusWidget(), control<QPushButton>(w, "BtnZavrit"));
    // Esc and the close button close it.
    control<QPushButton>(w, "BtnZavrit")->click();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(BackupWindowTest, ExportNeedsTheDocumentsFolderImportDoesNot) {
    // With both folders gone the export is disabled at opening, while the import stays available.
    QDir(TestEnv::documentsFolder()).removeRecursively();
    QDir(TestEnv::dataFolder()).removeRecursively();
    TFormExportImport& w = open();
    EXPECT_FALSE(control<QPushButton>(w, "BtnExportovat")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w, "BtnImportovat")->isEnabled());
    // Declining the import (Enter in the real box answers its default, No)
    // still leaves both folders created.
    messages().answerInRealBox([](QMessageBox& box) { EXPECT_FALSE(pressInBox(box, Qt::Key_Return)); });
    clickAndFinish(w, "BtnImportovat");
    EXPECT_TRUE(QFileInfo(TestEnv::dataFolder()).isDir());
    EXPECT_TRUE(QFileInfo(TestEnv::documentsFolder()).isDir());
    // Only the question was shown and no file dialog was asked for, since the answer was No.
    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& question = messages().shown().first();
    EXPECT_EQ(question.title, "Importovat");
    EXPECT_EQ(question.text, "Chcete spustit import? Stávající soubory (pokud existují) budou přepsány.");
    EXPECT_EQ(question.icon, QMessageBox::Question);
    EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(question.defaultButton, QMessageBox::No);
    EXPECT_TRUE(dialogs().fileRequests().isEmpty());
    EXPECT_EQ(shell().newInstances, 0);
}

struct ExportCase {
    const char* chosen;
};
// Without suffix, with .tsa and with an upper-case .TSA: each must give the same lower-case pair
// zaloha.tsa and zaloha.tsd.
const ExportCase kExportNames[] = {{"zaloha"}, {"zaloha.tsa"}, {"zaloha.TSA"}};

TEST_F(BackupWindowTest, ExportWritesThePairUnderTheChosenName) {
    for (const ExportCase& c : kExportNames) {
        SCOPED_TRACE(c.chosen);
        fillBothFolders();
        dialogs().answerFile(documentsBase() + QString::fromUtf8(c.chosen));
        // Reset, since the previous pass's window set it on its successful export.
        m_accepted = false;
        TFormExportImport& w = open();
        clickAndFinish(w, "BtnExportovat");
        EXPECT_TRUE(m_accepted) << "the window closes";
        EXPECT_TRUE(messages().shown().isEmpty());
        EXPECT_TRUE(gaugesHidden(w));
        ASSERT_FALSE(dialogs().fileRequests().isEmpty());
        const FileDialogRequest& request = dialogs().fileRequests().last();
        EXPECT_EQ(request.title, "Exportovat");
        EXPECT_EQ(request.directory, documentsBase());
        EXPECT_EQ(request.filter, "Soubory *.tsa (*.tsa)");

        // The filter zaloha* also matches a doubled suffix such as zaloha.TSA.tsa, so exactly
        // these two names mean none was written.
        EXPECT_EQ(QDir(documentsBase()).entryList({QStringLiteral("zaloha*")}, QDir::Files),
                  (QStringList{QStringLiteral("zaloha.tsa"), QStringLiteral("zaloha.tsd")}));
        // The .tsa holds every path of the data folder's snapshot, in the order of snapshotTree's
        // keys.
        EXPECT_EQ(entriesOf(base() + QStringLiteral(".tsa")), snapshotTree(TestEnv::dataFolder()).keys());
        EXPECT_EQ(entriesOf(base() + QStringLiteral(".tsd")),
                  (QList<QString>{QStringLiteral("Jan Novák_Majitel.maj"), QStringLiteral("oeminfo.ini")}));
        // Removed so the next spelling's export starts without the pair.
        QFile::remove(base() + QStringLiteral(".tsa"));
        QFile::remove(base() + QStringLiteral(".tsd"));
    }
}

// Counts paint events of whatever it is installed on and passes every event on by returning false.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// QProgressBar paints itself at once whenever its shown value changes; the
// per-file gauge changed twice for every file, which made a backup of many
// small files many times slower than the work. The gauges show the latest
// value the work reported, painted with the window at most every 40 ms.
TEST_F(BackupWindowTest, GaugesArePaintedWithTheWindowNotForEveryFile) {
    // With 300 files the bound kFiles / 3 allows fewer than 100 paints of GaugeCelkem, well under
    // one per file.
    constexpr int kFiles = 300;
    for (int i = 0; i < kFiles; ++i)
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Majitel %1_Poznamky.ext").arg(i), "poznámka");
    TFormExportImport& w = open();
    w.show();
    PaintCounter counter;
    control<QProgressBar>(w, "GaugeCelkem")->installEventFilter(&counter);
    QList<int> overall;
    // overall gathers every value GaugeSoubory takes; the last must be 100.
    QObject::connect(control<QProgressBar>(w, "GaugeSoubory"), &QProgressBar::valueChanged,
                     [&](int value) { overall << value; });
    dialogs().answerFile(base());
    clickAndFinish(w, "BtnExportovat");
    EXPECT_TRUE(m_accepted);
    EXPECT_EQ(entriesOf(base() + QStringLiteral(".tsa")).size(), kFiles);
    ASSERT_FALSE(overall.isEmpty());
    EXPECT_EQ(overall.last(), 100);
    EXPECT_LT(counter.paints, kFiles / 3);
    // Updates are left enabled on the gauge once the work is done.
    EXPECT_TRUE(control<QProgressBar>(w, "GaugeCelkem")->updatesEnabled());
}

// The bars are painted whenever the window is, also while the work goes on
// without reporting (here: held before the archives are put in place), as
// after a dialog over the window closes; the values the work reported
// reach them even when nothing follows.
TEST_F(BackupWindowTest, TheBarsArePaintedWithTheWindowWhileTheWorkGoesOn) {
    fillBothFolders();
    TFormExportImport& w = open();
    w.show();
    std::atomic<bool> held{false};
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Clears the hook on every way out of the test, a failed ASSERT included, since the hook's
    // lambda captures locals of this function.
    struct Hook {
        ~Hook() { ExportJournal::setStepHook({}); }
    } hook;
    // Holds the worker at the first PutJournal pass only; every other step and pass returns 0 at
    // once.
    ExportJournal::setStepHook([&](ExportJournal::Step step) {
        if (step == ExportJournal::Step::PutJournal && !held.exchange(true))
            released.wait_for(std::chrono::seconds(60)); // never forever
        return 0;
    });
    QStringList during;
    QTimer poll;
    // Runs on the window's thread every 5 ms until the worker is held, then stops so the checks
    // below run once.
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        if (!held)
            return;
        poll.stop();
        const std::array<QProgressBar*, 2> gauges{control<QProgressBar>(w, "GaugeSoubory"),
                                                  control<QProgressBar>(w, "GaugeCelkem")};
        // What the work reported last reaches the bars without another report.
        QTest::qWait(100);
        for (QProgressBar* gauge : gauges) {
            during << QStringLiteral("%1 %2").arg(gauge->objectName(),
                                                  gauge->updatesEnabled() ? "updates" : "no updates");
        }
        // part stands for any value strictly between 0 and 100, so the check does not depend on
        // how far the work got.
        const int overall = gauges[0]->value();
        during << (overall > 0 && overall < 100 ? QStringLiteral("part") : QString::number(overall));
        // A dialog over the window closes: the window paints, its bars too.
        QDialog over(&w);
        // Covers the whole window, so closing it exposes the window, bars included.
        over.setGeometry(w.geometry());
        over.show();
        QCoreApplication::processEvents();
        over.close();
        PaintCounter soubory;
        PaintCounter celkem;
        gauges[0]->installEventFilter(&soubory);
        gauges[1]->installEventFilter(&celkem);
        // repaint paints at once, so the counters installed just before see the bars' paint
        // events.
        w.repaint();
        during << QStringLiteral("painted %1 %2").arg(soubory.paints > 0).arg(celkem.paints > 0);
        // Released from inside the timer's slot, on the window's thread; the export then finishes
        // and clickAndFinish returns.
        release.set_value();
    });
    poll.start(5);
    dialogs().answerFile(base());
    clickAndFinish(w, "BtnExportovat");
    EXPECT_TRUE(m_accepted);
    // Both bars keep their updates, show a partial value and are painted with the window.
    EXPECT_EQ(during, QStringList({"GaugeSoubory updates", "GaugeCelkem updates", "part", "painted 1 1"}));
}

// The texts the progress label showed when it was painted.
class PaintedTexts : public QObject {
public:
    QStringList texts;
    // The static_cast requires it to be installed on a QLabel only.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            texts << static_cast<QLabel*>(watched)->text();
        return false;
    }
};

// Before the files are written the folders are read and the entries
// prepared: the window is painted with the phase and its count from the
// first file on, not only once the archive is written.
TEST_F(BackupWindowTest, TheWindowIsPaintedWhileTheBackupIsPrepared) {
    for (int i = 0; i < 50; ++i)
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Majitel %1_Poznamky.ext").arg(i), "poznámka");
    TFormExportImport& w = open();
    w.show();
    PaintedTexts painted;
    control<QLabel>(w, "LabelPrubeh")->installEventFilter(&painted);
    dialogs().answerFile(base());
    clickAndFinish(w, "BtnExportovat");
    EXPECT_TRUE(m_accepted);
    // Each table text is compared up to its first colon, the fixed part before it, so a phase is
    // found whatever follows the colon when painted.
    const auto firstStarting = [&](const char* key) {
        const QString start = backupText(key).section(QLatin1Char(':'), 0, 0);
        for (qsizetype i = 0; i < painted.texts.size(); ++i) {
            if (painted.texts.at(i).startsWith(start))
                return i;
        }
        // -1 when the phase was never painted, which fails EXPECT_GE and sorts below any index
        // found.
        return qsizetype(-1);
    };
    const qsizetype scanning = firstStarting("ProgressScanning");
    const qsizetype preparing = firstStarting("ProgressPreparing");
    const qsizetype writing = firstStarting("ProgressWriting");
    SCOPED_TRACE(painted.texts.join(QStringLiteral(" | ")).toStdString());
    EXPECT_GE(scanning, 0);
    // Strictly increasing indexes mean the phases were first painted in the order scanning,
    // preparing, writing.
    EXPECT_GT(preparing, scanning);
    EXPECT_GT(writing, preparing);
    // The finishing text is matched whole, with nothing after a colon.
    EXPECT_TRUE(painted.texts.contains(backupText("ProgressFinishing")));
}

// The restore's progress as painted: the label's text and both bars.
class PaintedProgress : public QObject {
public:
    // Watches the label and samples both bars at each of its paints, so each recorded text carries
    // the bar values painted with it.
    explicit PaintedProgress(const TFormExportImport& w)
        : m_files(control<QProgressBar>(w, "GaugeSoubory")),
          m_total(control<QProgressBar>(w, "GaugeCelkem")) {
        control<QLabel>(w, "LabelPrubeh")->installEventFilter(this);
    }
    struct Shown {
        QString text;
        int files;
        int total;
    };
    QList<Shown> shown; // each text once, as it first appeared
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QString text = static_cast<QLabel*>(watched)->text();
        // Empty texts are skipped, and so is a text equal to the last one recorded; a text that
        // comes back after another is recorded again.
        if (event->type() == QEvent::Paint && !text.isEmpty() &&
            (shown.isEmpty() || shown.last().text != text))
            shown.append({text, m_files->value(), m_total->value()});
        return false;
    }

private:
    const QProgressBar* m_files;
    const QProgressBar* m_total;
};

// The restore shows its own texts from its first moment, its bars
// starting at 0 %: never the backup's folder scan, nor bars left full.
TEST_F(BackupWindowTest, TheRestoreShowsItsOwnProgressFromTheStart) {
    for (int i = 0; i < 30; ++i)
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Majitel %1_Poznamky.ext").arg(i), "poznámka");
    writeFileBytes(TestEnv::documentsFolder() + QStringLiteral("Jan Novák_Majitel.maj"), "Jan Novák");
    exportPair();
    // Added after the export, so the restore runs over a data folder that differs from the backup.
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Petr_Telefon.ext"), "kept beside the backup");
    TFormExportImport& w = open();
    w.show();
    PaintedProgress painted(w);
    importFrom(base() + QStringLiteral(".tsa"));
    EXPECT_EQ(shell().newInstances, 1);
    const auto starts = [](const QString& text, const char* key) {
        return text.startsWith(backupText(key).section(QLatin1Char(':'), 0, 0));
    };
    QStringList texts;
    for (const PaintedProgress::Shown& s : std::as_const(painted.shown))
        texts << QStringLiteral("%1 %2/%3").arg(s.text).arg(s.files).arg(s.total);
    SCOPED_TRACE(texts.join(QStringLiteral(" | ")).toStdString());
    ASSERT_FALSE(painted.shown.isEmpty());
    // The first text painted is the check's, with both bars still at 0.
    EXPECT_TRUE(starts(painted.shown.first().text, "ProgressChecking"));
    EXPECT_EQ(painted.shown.first().files, 0);
    EXPECT_EQ(painted.shown.first().total, 0);
    bool restoring = false;
    for (const PaintedProgress::Shown& s : std::as_const(painted.shown)) {
        EXPECT_FALSE(starts(s.text, "ProgressScanning"));
        EXPECT_FALSE(starts(s.text, "ProgressPreparing"));
        EXPECT_FALSE(starts(s.text, "ProgressWriting"));
        // Only the first Restoring text must show both bars at 0; later ones may show progress.
        if (!restoring && starts(s.text, "ProgressRestoring")) {
            restoring = true;
            EXPECT_EQ(s.files, 0);
            EXPECT_EQ(s.total, 0);
        }
    }
    EXPECT_TRUE(restoring);
}

TEST_F(BackupWindowTest, ExportCancelledOrFailedLeavesTheWindowOpen) {
    fillBothFolders();
    TFormExportImport& w = open();
    // An empty file answer: nothing is written, the window stays open and usable.
    dialogs().answerFile(QString());
    clickAndFinish(w, "BtnExportovat");
    EXPECT_FALSE(m_accepted);
    EXPECT_TRUE(buttonsEnabled(w));
    EXPECT_TRUE(QDir(documentsBase()).entryList(QDir::Files).isEmpty());

    // A folder where the archive must go.
    QDir().mkpath(base() + QStringLiteral(".tsa"));
    dialogs().answerFile(base());
    messages().answer(QMessageBox::Ok);
    clickAndFinish(w, "BtnExportovat");
    EXPECT_FALSE(m_accepted);
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().first().icon, QMessageBox::Critical);
    EXPECT_EQ(messages().shown().first().title, applicationTitle());
    // The table's text with the path, a space, then the cause sentence for EISDIR, the error a
    // folder in the archive's place gives.
    EXPECT_EQ(messages().shown().first().text,
              backupText("ErrorCannotCreate").arg(base() + QStringLiteral(".tsa")) + QLatin1Char(' ') +
                  ErrorCause::sentence(EISDIR));
    // Hidden files are listed too, so nothing at all is left in the documents base after the
    // failure.
    EXPECT_EQ(QDir(documentsBase()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(buttonsEnabled(w));
    EXPECT_TRUE(gaugesHidden(w));
}

TEST_F(BackupWindowTest, ImportRestoresBothFoldersAndStartsTheProgramAnew) {
    fillBothFolders();
    // Taken before the export: what the restore must bring back.
    const auto data = snapshotTree(TestEnv::dataFolder());
    const auto documents = snapshotTree(TestEnv::documentsFolder());
    exportPair();

    // Changed since: a file edited and made read-only, one deleted, another owner added.
    const QString phone = TestEnv::dataFolder() + QStringLiteral("Jan Novák_Telefon.ext");
    writeFileBytes(phone, "changed");
    // Made read-only for its owner, so the restore must replace a file that cannot be written in
    // place.
    QFile::setPermissions(phone, QFileDevice::ReadOwner);
    QDir(TestEnv::dataFolder() + QStringLiteral("Podsložka")).removeRecursively();
    QFile::remove(TestEnv::documentsFolder() + QStringLiteral("oeminfo.ini"));
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Petr_Telefon.ext"), "other owner");

    TFormExportImport& w = open();
    w.show();
    QList<QString> during;
    for (QProgressBar* gauge :
         {control<QProgressBar>(w, "GaugeSoubory"), control<QProgressBar>(w, "GaugeCelkem")})
        QObject::connect(gauge, &QProgressBar::valueChanged, [&, gauge](int value) {
            // Records each gauge's state whenever it reaches 100, and on every value change tries
            // to end the window; it must stay visible through both.
            if (value == 100)
                during << gauge->objectName() + (gauge->isHidden() ? " hidden" : " shown") +
                              (buttonsEnabled(w) ? " enabled" : " disabled");
            // Neither Esc nor a close request ends the window meanwhile.
            w.reject();
            w.close();
        });
    importFrom(base() + QStringLiteral(".tsa"));

    // The data must equal the backup plus the file added since: a file the backup does not hold
    // survives the restore.
    auto expected = data;
    expected.insert(QStringLiteral("Petr_Telefon.ext"), "other owner");
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), expected);
    EXPECT_EQ(snapshotTree(TestEnv::documentsFolder()), documents);
    EXPECT_EQ(shell().newInstances, 1);
    // The restore ends the program and starts a new instance; the window itself stays shown until
    // then.
    EXPECT_TRUE(AppExit::terminated());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(during.contains("GaugeSoubory shown disabled"));
    EXPECT_TRUE(during.contains("GaugeCelkem shown disabled"));
    EXPECT_TRUE(gaugesHidden(w));

    // Both requests are kept since the fixture started: exportPair's, then the import's.
    ASSERT_EQ(dialogs().fileRequests().size(), 2) << "the export, then the import";
    const FileDialogRequest& request = dialogs().fileRequests().last();
    EXPECT_EQ(request.title, "Importovat");
    EXPECT_EQ(request.directory, documentsBase());
    EXPECT_EQ(request.filter, "Soubory *.tsa (*.tsa)");
    EXPECT_EQ(messages().shown().size(), 1) << "only the question";
}

TEST_F(BackupWindowTest, ASecondArchiveElsewhereIsReportedAndNothingRestored) {
    fillBothFolders();
    exportPair();
    QDir().mkpath(documentsBase() + QStringLiteral("jinde"));
    // Only the .tsa is left in the chosen folder, its .tsd moved to another one.
    QFile::rename(base() + QStringLiteral(".tsd"), documentsBase() + QStringLiteral("jinde/zaloha.tsd"));
    // Changed after the export, so a restore would show as this change undone.
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"), "changed");
    const auto data = snapshotTree(TestEnv::dataFolder());

    TFormExportImport& w = open();
    importFrom(base() + QStringLiteral(".tsa"), true);
    // The import question, then the report of the missing half.
    ASSERT_EQ(messages().shown().size(), 2);
    const MessageRequest& missing = messages().shown().at(1);
    EXPECT_EQ(missing.title, applicationTitle());
    EXPECT_EQ(missing.icon, QMessageBox::NoIcon);
    EXPECT_EQ(missing.buttons, QMessageBox::Ok);
    EXPECT_EQ(missing.text, "Soubor \"zaloha.tsd\" není ve stejném adresáři jako soubor \"zaloha.tsa\"! "
                            "Zkopírujte jej do stejného adresáře a zkuste to znova.");
    // Nothing was restored: the changed file is still there.
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), data);
    EXPECT_TRUE(buttonsEnabled(w));
    EXPECT_EQ(shell().newInstances, 0);
    EXPECT_FALSE(AppExit::terminated());
}

TEST_F(BackupWindowTest, TheMissingHalfIsNamedAsChosenInEveryLanguage) {
    // A name with a placeholder of its own: filled in once, as it is.
    const QString chosen = documentsBase() + QStringLiteral("Záloha %2 Nováková.TSA");
    // Only the chosen half exists, so every language reports its .TSD sibling missing.
    writeFileBytes(chosen, "only one half");
    // A fresh window for each language; open frees the previous one.
    for (Language language : allLanguages) {
        SCOPED_TRACE(languageName(language).toStdString());
        setCurrentLanguage(language);
        open();
        importFrom(chosen, true);
        const QString text = messages().shown().last().text;
        // Each language's own quotation marks.
        const QString quoted =
            language == Language::French ? QStringLiteral("« %1 »") : QStringLiteral("\"%1\"");
        // The sibling's name keeps the chosen file's upper-case suffix and the chosen name's text
        // unchanged.
        EXPECT_TRUE(text.contains(quoted.arg(QStringLiteral("Záloha %2 Nováková.TSD"))))
            << text.toStdString();
        EXPECT_TRUE(text.contains(quoted.arg(QStringLiteral("Záloha %2 Nováková.TSA"))))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Transfer"))) << text.toStdString();
        // No restore is started in any language.
        EXPECT_EQ(shell().newInstances, 0);
    }
}

struct PasswordCase {
    const char* what;
    QString written; // the password the backup was written with
    // Fed to the prompt in order; std::nullopt is a cancelled question.
    QList<std::optional<QString>> answers;
    // Whether the import ends in the restore and a restart.
    bool restored;
};
// One question is asked for each answer: a wrong password is asked for again, a cancel ends the
// import.
const PasswordCase kPasswordCases[] = {
    {"the question cancelled", QStringLiteral("jiné heslo"), {std::nullopt}, false},
    {"a wrong password, then cancelled",
     QStringLiteral("jiné heslo"),
     {QStringLiteral("špatné"), std::nullopt},
     false},
    {"the backup's password typed",
     QStringLiteral("jiné heslo"),
     {QStringLiteral("špatné"), QStringLiteral("jiné heslo")},
     true},
    // An empty password is a key of its own, not the lack of one.
    {"the empty password a backup was written with", QString(), {QStringLiteral("špatné"), QString()}, true},
};

TEST_F(BackupWindowTest, ABackupUnderAnotherPasswordAsksForIt) {
    for (const PasswordCase& c : kPasswordCases) {
        SCOPED_TRACE(c.what);
        fillBothFolders();
        // Written directly with the case's password rather than BackupPassword::value(), so
        // opening under the usual password fails and the prompt is asked.
        ASSERT_TRUE(BackupArchive::write(base() + QStringLiteral(".tsa"), TestEnv::dataFolder(), c.written));
        ASSERT_TRUE(
            BackupArchive::write(base() + QStringLiteral(".tsd"), TestEnv::documentsFolder(), c.written));
        // Changed after writing, so its restored content shows a restore and its changed content
        // shows none.
        writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"), "changed");
        const auto data = snapshotTree(TestEnv::dataFolder());
        messages().clearShown();
        prompt().asked.clear();
        for (const auto& answer : c.answers)
            prompt().answers.enqueue(answer);
        // Settles the previous case's program end before restarts are counted again from 0.
        settleProgramEnd();
        shell().newInstances = 0;

        TFormExportImport& w = open();
        importFrom(base() + QStringLiteral(".tsa"));
        ASSERT_EQ(prompt().asked.size(), c.answers.size());
        for (const BackupPasswordPrompt::Request& asked : prompt().asked) {
            EXPECT_EQ(asked.title, backupText("PasswordTitle"));
            // Every question, repeats included, names the .tsa the user chose.
            EXPECT_EQ(asked.text, backupText("PasswordPrompt").arg(base() + QStringLiteral(".tsa")));
        }
        EXPECT_EQ(messages().shown().size(), 1) << "only the question";
        EXPECT_EQ(shell().newInstances, c.restored ? 1 : 0);
        EXPECT_EQ(AppExit::terminated(), c.restored);
        if (c.restored) {
            // Settings.ini is back as the backup held it, the change undone.
            EXPECT_EQ(readFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini")),
                      "[Czech]\r\nChecked=1\r\n");
        } else {
            EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), data);
            // A refused password leaves the window idle and usable.
            EXPECT_TRUE(buttonsEnabled(w));
            EXPECT_TRUE(gaugesHidden(w));
        }
    }
}

TEST_F(BackupWindowTest, AFailedImportIsReportedWithoutRestart) {
    fillBothFolders();
    exportPair();
    // The documents archive is no archive.
    writeFileBytes(base() + QStringLiteral(".tsd"), "damaged");
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"), "changed");
    const auto data = snapshotTree(TestEnv::dataFolder());

    TFormExportImport& w = open();
    importFrom(base() + QStringLiteral(".tsa"), true);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown().at(1).icon, QMessageBox::Critical);
    // The failure names the .tsd, not the chosen .tsa.
    EXPECT_EQ(messages().shown().at(1).text,
              backupText("ErrorNotArchive").arg(base() + QStringLiteral(".tsd")));
    // The data folder keeps its change, so the intact .tsa half was not restored either.
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), data);
    EXPECT_TRUE(buttonsEnabled(w));
    EXPECT_TRUE(gaugesHidden(w));
    EXPECT_EQ(shell().newInstances, 0);
    EXPECT_FALSE(AppExit::terminated());
}

// Another running copy keeps writing: the import says so, restores nothing
// and does not restart.
TEST_F(BackupWindowTest, AnImportWhileAnotherCopyWritesIsRefused) {
    fillBothFolders();
    exportPair();
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"), "changed");
    const auto data = snapshotTree(TestEnv::dataFolder());
    // Shortens the writer lock's wait for this test; reset to 0 once the child is gone.
    WriterLock::setWaitMs(100);
    int held[2];
    int go[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(go), 0);
    // The child opens the writer lock's file, takes an exclusive flock, reports through held
    // whether both worked, and keeps the lock until a byte arrives on go.
    const pid_t other = ::fork();
    if (other == 0) {
        const int fd = ::open(QFile::encodeName(WriterLock::path()).constData(), O_RDWR | O_CREAT, 0600);
        (void)!::write(held[1], fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? "1" : "0", 1);
        // The child then leaves with _exit, which runs none of the parent's static destructors or
        // atexit handlers in the child process.
        char c;
        (void)!::read(go[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Blocks until the child holds the lock, so the import surely meets it.
    ASSERT_EQ(::read(held[0], &c, 1), 1);
    ASSERT_EQ(c, '1');

    TFormExportImport& w = open();
    importFrom(base() + QStringLiteral(".tsa"), true);
    (void)!::write(go[1], "x", 1);
    ::waitpid(other, nullptr, 0);
    // The child was let go and reaped before the pipes close; its exit dropped the lock.
    for (const int fd : {held[0], held[1], go[0], go[1]})
        ::close(fd);
    WriterLock::setWaitMs(0);
    ASSERT_EQ(messages().shown().size(), 2);
    EXPECT_EQ(messages().shown().at(1).icon, QMessageBox::Critical);
    // The refusal uses the shared error text, not the backup window's table.
    EXPECT_EQ(messages().shown().at(1).text, ErrorTexts::text("ErrorAnotherCopyWriting"));
    EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), data);
    EXPECT_TRUE(buttonsEnabled(w));
    EXPECT_EQ(shell().newInstances, 0);
    EXPECT_FALSE(AppExit::terminated());
}

// The work runs on a thread of its own: while the export waits for another
// copy's writing, the window's thread goes on handling events (a timer, the
// user's keys); Esc and a close request still do nothing until it ends.
TEST_F(BackupWindowTest, TheWindowAnswersWhileTheBackupRuns) {
    fillBothFolders();
    // Long enough for the export to be still waiting when the timer fires at 200 ms.
    WriterLock::setWaitMs(5000);
    WaitCursor::install(); // told on the job's thread, shown on the window's
    auto other = std::make_unique<OtherCopy>();
    TFormExportImport& w = open();
    w.show();
    QStringList during;
    // Runs on the window's thread while the export waits: the buttons are disabled, the gauges
    // shown, the wait cursor set, and neither Esc nor close ends the window.
    QTimer::singleShot(200, &w, [&] {
        during << (buttonsEnabled(w) ? "enabled" : "disabled");
        during << (gaugesHidden(w) ? "hidden" : "shown");
        const QCursor* cursor = QGuiApplication::overrideCursor();
        during << (cursor && cursor->shape() == Qt::WaitCursor ? "waiting" : "no wait cursor");
        QTest::keyClick(&w, Qt::Key_Escape);
        w.close();
        during << (w.isVisible() ? "open" : "closed");
        other->release(); // the export may go on now
    });
    dialogs().answerFile(base());
    clickAndFinish(w, "BtnExportovat");
    WriterLock::setWaitMs(0);
    WriterLock::setWaitObserver({});
    // Lets events still queued run before the override cursor is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(during, QStringList({"disabled", "shown", "waiting", "open"}));
    // The wait cursor is gone once the work ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(m_accepted);
    for (const char* suffix : {".tsa", ".tsd"})
        EXPECT_TRUE(QFileInfo::exists(base() + QLatin1String(suffix))) << suffix;
    EXPECT_TRUE(messages().shown().isEmpty());
}

// The handler starts the job and returns; the window's own event loop runs
// while the work is held, but nothing ends the window or starts a second
// job until the work is done.
TEST_F(BackupWindowTest, TheHandlerReturnsAndTheWindowAnswersWhileTheJobIsHeld) {
    fillBothFolders();
    TFormExportImport& w = open();
    w.show();
    // Held at PutJournal, before the archives are put in place, so no .tsa exists yet.
    m_latch = std::make_unique<JobLatch>(ExportJournal::Step::PutJournal);
    dialogs().answerFile(base());
    control<QPushButton>(w, "BtnExportovat")->click();
    waitUntilHeld(*m_latch);
    // The window's thread still runs queued calls while the worker is held.
    EXPECT_TRUE(queuedCallRuns(&w)) << "the window's thread waits for the work";
    EXPECT_FALSE(m_accepted);
    EXPECT_FALSE(QFileInfo::exists(base() + QStringLiteral(".tsa")));
    for (const char* name : {"BtnExportovat", "BtnImportovat", "BtnZavrit"})
        EXPECT_FALSE(control<QPushButton>(w, name)->isEnabled()) << name;
    EXPECT_FALSE(gaugesHidden(w));
    QTest::keyClick(&w, Qt::Key_Escape);
    w.close();
    // Esc, close() and reject() are all ignored while the job runs.
    w.reject();
    EXPECT_TRUE(w.isVisible());
    // No second job: the restore asks nothing while the export runs.
    w.startRestore();
    EXPECT_TRUE(messages().shown().isEmpty());
    // Still only the export's file request.
    EXPECT_EQ(dialogs().fileRequests().size(), 1);

    m_latch->release();
    finishWork(w);
    EXPECT_TRUE(m_accepted);
    EXPECT_FALSE(w.isVisible());
    for (const char* suffix : {".tsa", ".tsd"})
        EXPECT_TRUE(QFileInfo::exists(base() + QLatin1String(suffix))) << suffix;
}

// What is on disk before the click: nothing, a folder in the .tsa's place, a good pair, a pair
// with a damaged .tsd, or a pair under another password.
enum class Backup { None, FolderInTheWay, Written, DamagedDocuments, OtherPassword };
struct FollowUpCase {
    const char* what;
    Backup backup;
    const char* button;
    const char* message; // key of the failure told, with the archive's suffix
    const char* about;
    // How many times the password is asked, each answered with the pair's password.
    int passwordQuestions;
    bool closed;
    bool restarted;
};
const FollowUpCase kFollowUps[] = {
    {"export written", Backup::None, "BtnExportovat", nullptr, nullptr, 0, true, false},
    {"export failed", Backup::FolderInTheWay, "BtnExportovat", "ErrorCannotCreate", ".tsa", 0, false, false},
    {"restore done", Backup::Written, "BtnImportovat", nullptr, nullptr, 0, false, true},
    {"restore failed", Backup::DamagedDocuments, "BtnImportovat", "ErrorNotArchive", ".tsd", 0, false, false},
    {"restore under another password", Backup::OtherPassword, "BtnImportovat", nullptr, nullptr, 1, false,
     true},
};

// Whatever follows the work (its failure told, the password asked and the
// archive tried again, the window closed, the program started anew) comes
// once the job has finished, never inside the click.
TEST_F(BackupWindowTest, EachFollowUpComesWhenItsJobHasFinished) {
    for (const FollowUpCase& c : kFollowUps) {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {".tsa", ".tsd"}) {
            // Both a folder and a file named like each archive are removed, since an earlier case
            // may have left either.
            QDir(base() + QLatin1String(suffix)).removeRecursively();
            QFile::remove(base() + QLatin1String(suffix));
        }
        messages().clearShown();
        prompt().asked.clear();
        settleProgramEnd();
        shell().newInstances = 0;
        m_accepted = false;
        fillBothFolders();
        // The password the pair is written with, and the answer given when the prompt asks.
        const QString password =
            c.backup == Backup::OtherPassword ? QStringLiteral("jiné heslo") : BackupPassword::value();
        if (c.backup == Backup::Written || c.backup == Backup::DamagedDocuments ||
            c.backup == Backup::OtherPassword) {
            ASSERT_TRUE(
                BackupArchive::write(base() + QStringLiteral(".tsa"), TestEnv::dataFolder(), password));
            ASSERT_TRUE(
                BackupArchive::write(base() + QStringLiteral(".tsd"), TestEnv::documentsFolder(), password));
        }
        if (c.backup == Backup::DamagedDocuments)
            writeFileBytes(base() + QStringLiteral(".tsd"), "damaged");
        if (c.backup == Backup::FolderInTheWay)
            QDir().mkpath(base() + QStringLiteral(".tsa"));
        // Yes and the .tsa for the import; the bare base name for the export.
        const bool import = qstrcmp(c.button, "BtnImportovat") == 0;
        if (import) {
            messages().answer(QMessageBox::Yes);
            dialogs().answerFile(base() + QStringLiteral(".tsa"));
        } else {
            dialogs().answerFile(base());
        }
        if (c.message)
            messages().answer(QMessageBox::Ok);
        // Exactly passwordQuestions answers are queued, so a further question fails the test.
        for (int i = 0; i < c.passwordQuestions; ++i)
            prompt().answers.enqueue(password);

        TFormExportImport& w = open();
        w.show();
        QSignalSpy ended(&w, &TFormExportImport::importEnded);
        control<QPushButton>(w, c.button)->click();
        // Back from the click with the job started: nothing has followed yet.
        for (const char* name : {"BtnExportovat", "BtnImportovat", "BtnZavrit"})
            EXPECT_FALSE(control<QPushButton>(w, name)->isEnabled()) << name;
        EXPECT_FALSE(gaugesHidden(w));
        // Only the import's question, which is asked before its job starts.
        EXPECT_EQ(messages().shown().size(), import ? 1 : 0);
        EXPECT_TRUE(prompt().asked.isEmpty());
        EXPECT_FALSE(m_accepted);
        EXPECT_EQ(shell().newInstances, 0);
        EXPECT_FALSE(AppExit::terminated());
        EXPECT_TRUE(ended.isEmpty());

        finishWork(w);
        // After the job: the question, if any, plus the failure message when the case has one.
        ASSERT_EQ(messages().shown().size(), (import ? 1 : 0) + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(messages().shown().last().icon, QMessageBox::Critical);
            // The cause of a failed file operation follows (tested with the causes).
            const QString told = messages().shown().last().text;
            EXPECT_TRUE(told.startsWith(backupText(c.message).arg(base() + QLatin1String(c.about))))
                << told.toStdString();
        }
        EXPECT_EQ(prompt().asked.size(), c.passwordQuestions);
        EXPECT_EQ(m_accepted, c.closed);
        EXPECT_EQ(w.isVisible(), !c.closed);
        EXPECT_EQ(shell().newInstances, c.restarted ? 1 : 0);
        EXPECT_EQ(AppExit::terminated(), c.restarted);
        EXPECT_EQ(ended.size(), import ? 1 : 0);
        EXPECT_TRUE(buttonsEnabled(w));
        EXPECT_TRUE(gaugesHidden(w));
    }
}

TEST_F(BackupWindowTest, TheSecondArchiveIsFoundByItsExtensionOnly) {
    const QList<QPair<QString, QString>> cases{
        {QStringLiteral("/a/zaloha.tsa"), QStringLiteral("/a/zaloha.tsd")},
        {QStringLiteral("/a/ZALOHA.TSA"), QStringLiteral("/a/ZALOHA.TSD")},
        {QStringLiteral("/a.tsa/x.tsa.tsa"), QStringLiteral("/a.tsa/x.tsa.tsd")},
        {QStringLiteral("/a/zaloha.zip"), QStringLiteral("/a/zaloha.tsd")},
        {QStringLiteral("/a/zaloha"), QStringLiteral("/a/zaloha.tsd")},
    };
    // The last suffix of the file name is replaced, or .tsd appended when there is none; an
    // upper-case .TSA gives .TSD, and a .tsa in the folder or earlier in the name is left alone.
    for (const auto& [chosen, second] : cases)
        EXPECT_EQ(TFormExportImport::documentsArchivePath(chosen), second) << chosen;
}

struct LanguageCase {
    Language language;
    const char* caption;
    const char* importButton;
    const char* questionTitle;
    // The full failure message, with %1 for the archive's path.
    const char* cannotCreate;
};
// The archive's failure with its cause: a folder where the archive must go.
const LanguageCase kLanguages[] = {
    {Language::Czech, "Export/Import", "Importovat...", "Importovat",
     "Archiv \"%1\" nelze vytvořit. Důvod: na místě souboru je složka."},
    {Language::English, "Export/Import", "Import...", "Import",
     "The archive \"%1\" cannot be created. Reason: a folder stands where the file should be."},
    {Language::Dutch, "Exporteren/Importeren", "Importeren...", "Importeren",
     "Het archief \"%1\" kan niet worden gemaakt. Reden: op de plaats van het bestand staat een map."},
    {Language::French, "Exporter/Importer", "Importer...", "Importer",
     "L'archive « %1 » ne peut pas être créée. Raison : un dossier se trouve à la place du fichier."},
};

TEST_F(BackupWindowTest, TextsFollowTheCurrentLanguage) {
    for (const LanguageCase& c : kLanguages) {
        SCOPED_TRACE(c.caption);
        // Set before open, so the new window is built with this language's texts.
        setCurrentLanguage(c.language);
        TFormExportImport& w = open();
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(control<QPushButton>(w, "BtnImportovat")->text(), c.importButton);
        // No to the question, so only its title is checked.
        messages().answer(QMessageBox::No);
        clickAndFinish(w, "BtnImportovat");
        EXPECT_EQ(messages().shown().last().title, c.questionTitle);
        // The archive's failures too.
        QDir().mkpath(base() + QStringLiteral(".tsa"));
        dialogs().answerFile(base());
        messages().answer(QMessageBox::Ok);
        clickAndFinish(w, "BtnExportovat");
        EXPECT_EQ(messages().shown().last().text,
                  QString::fromUtf8(c.cannotCreate).arg(base() + QStringLiteral(".tsa")));
    }
}

// "Chcete spustit import?": a letter typed without Alt, as into a path,
// starts no restore in any language; Alt with Yes's letter goes on to the
// choice of the backup.
TEST_F(BackupWindowTest, ALetterWithoutAltStartsNoRestore) {
    for (Language language : allLanguages) {
        for (const QMessageBox::StandardButton alt : {QMessageBox::No, QMessageBox::Yes}) {
            SCOPED_TRACE(languageName(language).toStdString() +
                         (alt == QMessageBox::Yes ? " Alt+Yes" : " Alt+No"));
            setCurrentLanguage(language);
            // Qt's own translations, which give the standard buttons of the real box their
            // mnemonics in this language.
            ASSERT_TRUE(installQtTranslations(language));
            TFormExportImport& w = open();
            const qsizetype asked = dialogs().fileRequests().size();
            // Inside the real message box: letters typed without Alt must not answer it, and no
            // file dialog may follow them; then Alt with the chosen button's mnemonic answers it.
            messages().answerInRealBox([&](QMessageBox& box) {
                EXPECT_TRUE(typeLettersWithoutAlt(box));
                EXPECT_EQ(dialogs().fileRequests().size(), asked);
                EXPECT_FALSE(pressInBox(box, mnemonicKey(box.button(alt)), Qt::AltModifier));
            });
            // After Yes the file dialog follows; its empty answer ends the flow there.
            if (alt == QMessageBox::Yes)
                dialogs().answerFile(QString());
            clickAndFinish(w, "BtnImportovat");
            EXPECT_EQ(dialogs().fileRequests().size(), asked + (alt == QMessageBox::Yes ? 1 : 0));
            EXPECT_EQ(shell().newInstances, 0);
        }
    }
    // Puts Qt's English translations back for the tests that follow.
    installQtTranslations(Language::English);
}

// The window as the start window and the main window open it.
class BackupOpeningTest : public OpenOwnerTest {
protected:
    // Kept by the fixture, so the journal hook stays set until the test's windows are gone.
    std::unique_ptr<JobLatch> m_latch;
};

TEST_F(BackupOpeningTest, StartWindowImportRunsTheRestoreAndFreesTheWindow) {
    fillBothFolders();
    ASSERT_TRUE(BackupArchive::write(base() + QStringLiteral(".tsa"), TestEnv::dataFolder(),
                                     BackupPassword::value()));
    ASSERT_TRUE(BackupArchive::write(base() + QStringLiteral(".tsd"), TestEnv::documentsFolder(),
                                     BackupPassword::value()));
    const auto documents = snapshotTree(TestEnv::documentsFolder());
    // Removed, so the restore shows as the folder coming back.
    QDir(TestEnv::documentsFolder()).removeRecursively();

    // No to the question: the window is freed even though nothing was done.
    messages().answer(QMessageBox::No);
    control<GlyphButton>(start(), "BtnImport")->click();
    // Freed once the flow has ended.
    EXPECT_TRUE(QTest::qWaitFor([] { return !WindowInstance<TFormExportImport>::get(); }, 60000));
    EXPECT_TRUE(start().findChildren<TFormExportImport*>().isEmpty());
    EXPECT_EQ(shell().newInstances, 0);

    messages().answer(QMessageBox::Yes);
    dialogs().answerFile(base() + QStringLiteral(".tsa"));
    control<GlyphButton>(start(), "BtnImport")->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return !WindowInstance<TFormExportImport>::get(); }, 60000));
    EXPECT_EQ(snapshotTree(TestEnv::documentsFolder()), documents);
    EXPECT_EQ(shell().newInstances, 1);
    EXPECT_TRUE(AppExit::terminated());
    EXPECT_EQ(WindowInstance<TFormExportImport>::get(), nullptr);
    EXPECT_TRUE(start().findChildren<TFormExportImport*>().isEmpty());
}

// The start window's handler returns with the restore running; the backup
// window lives on until the flow has ended, its failure message answered
// included, and is freed then.
TEST_F(BackupOpeningTest, TheStartWindowsImportWindowIsFreedOnlyWhenTheFlowHasEnded) {
    fillBothFolders();
    for (const char* suffix : {".tsa", ".tsd"}) {
        ASSERT_TRUE(BackupArchive::write(base() + QLatin1String(suffix),
                                         qstrcmp(suffix, ".tsa") == 0 ? TestEnv::dataFolder()
                                                                      : TestEnv::documentsFolder(),
                                         BackupPassword::value()));
    }
    // Held at SyncStaging, so the window can be inspected with the restore under way.
    m_latch = std::make_unique<JobLatch>(RestoreJournal::Step::SyncStaging);
    messages().answer(QMessageBox::Yes);
    dialogs().answerFile(base() + QStringLiteral(".tsa"));
    control<GlyphButton>(start(), "BtnImport")->click();
    waitUntilHeld(*m_latch);
    // A QPointer turns null once the window is deleted, which the wait below relies on.
    const QPointer<TFormExportImport> window = WindowInstance<TFormExportImport>::get();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->parentWidget(), &start());
    EXPECT_TRUE(window->isVisible());
    // The start window's thread keeps handling events while the restore is held.
    EXPECT_TRUE(queuedCallRuns(&start()));
    EXPECT_EQ(WindowInstance<TFormExportImport>::get(), window.data());
    EXPECT_EQ(shell().newInstances, 0);
    m_latch->release();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isNull(); }, 60000));
    EXPECT_EQ(WindowInstance<TFormExportImport>::get(), nullptr);
    EXPECT_EQ(shell().newInstances, 1);
    EXPECT_TRUE(AppExit::terminated());
    settleProgramEnd();

    // A failed restore: the window is there while its message is up.
    writeFileBytes(base() + QStringLiteral(".tsd"), "damaged");
    QList<bool> windowWhileTold;
    // Records whether the window exists at each message shown: the question and the failure.
    messages().setWhileShown([&](const MessageRequest&) {
        windowWhileTold << (WindowInstance<TFormExportImport>::get() != nullptr);
    });
    messages().answer(QMessageBox::Yes);
    dialogs().answerFile(base() + QStringLiteral(".tsa"));
    messages().answer(QMessageBox::Ok);
    control<GlyphButton>(start(), "BtnImport")->click();
    EXPECT_TRUE(QTest::qWaitFor([] { return !WindowInstance<TFormExportImport>::get(); }, 60000));
    messages().setWhileShown({});
    // The window was there for both messages and freed only afterwards.
    EXPECT_EQ(windowWhileTold, QList<bool>({true, true}));
    EXPECT_EQ(messages().shown().last().text,
              backupText("ErrorNotArchive").arg(base() + QStringLiteral(".tsd")));
    EXPECT_TRUE(start().findChildren<TFormExportImport*>().isEmpty());
    EXPECT_EQ(shell().newInstances, 1);
}

// The program ends while a job runs (the start window's restore, the main
// menu's export): the windows are freed as the program's end frees them,
// each backup window only once its work is done, whatever comes after.
TEST_F(BackupOpeningTest, TheProgramEndingDuringAJobWaitsForTheWork) {
    fillBothFolders();
    openOwner(QStringLiteral("Stored"));
    // A jthread joins on destruction too; each is joined explicitly before the checks that need
    // its release done.
    std::jthread releaser;
    {
        // Held before the folders are read: every phase of the export is
        // still to come, each reported while the window is being freed.
        m_latch = std::make_unique<JobLatch>(ExportJournal::Step::PutRecord);
        QPointer<TFormExportImport> shown;
        dialogs().answerFile(base());
        // The main menu shows the window modally, so the export is started from inside this
        // callback while the modal is up.
        whenModalShown([&](QWidget* modal) {
            shown = qobject_cast<TFormExportImport*>(modal);
            ASSERT_FALSE(shown.isNull());
            control<QPushButton>(*shown, "BtnExportovat")->click();
            waitUntilHeld(*m_latch);
            // Ends the program while the export is held at PutRecord, before the folders are read.
            AppExit::terminate();
            // Let go once the window is being freed, most likely.
            releaser = std::jthread([latch = m_latch.get()] {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                latch->release();
            });
        });
        control<QAction>(main(), "ExportovatImportovat1")->trigger();
        // trigger returns only after the modal has ended and the window has been freed.
        EXPECT_TRUE(shown.isNull());
        releaser.join();
        // Freed after the work: the pair was put in place before.
        for (const char* suffix : {".tsa", ".tsd"})
            EXPECT_TRUE(QFileInfo::exists(base() + QLatin1String(suffix))) << suffix;
        // No message is shown for the work done while the program ends.
        EXPECT_TRUE(messages().shown().isEmpty());
        settleProgramEnd();
        // Frees the export's latch, clearing its hook, before the restore's latch is made.
        m_latch.reset();
    }
    // The data as the pair just written holds it, before Settings.ini changes.
    const auto data = snapshotTree(TestEnv::dataFolder());
    writeFileBytes(TestEnv::dataFolder() + QStringLiteral("Settings.ini"), "changed");
    {
        m_latch = std::make_unique<JobLatch>(RestoreJournal::Step::SyncStaging);
        messages().answer(QMessageBox::Yes);
        dialogs().answerFile(base() + QStringLiteral(".tsa"));
        control<GlyphButton>(start(), "BtnImport")->click();
        waitUntilHeld(*m_latch);
        const QPointer<TFormExportImport> window = WindowInstance<TFormExportImport>::get();
        ASSERT_FALSE(window.isNull());
        AppExit::terminate();
        releaser = std::jthread([latch = m_latch.get()] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            latch->release();
        });
        // Frees the windows as the program's end does; freeing the backup window waits for the
        // held restore.
        m_windows.destroy();
        releaser.join();
        EXPECT_TRUE(window.isNull());
        // Freed after the work: the folders were restored before.
        EXPECT_EQ(snapshotTree(TestEnv::dataFolder()), data);
        // No new instance: the restore's follow-up ends with the program.
        EXPECT_EQ(shell().newInstances, 0) << "the flow ends with the program";
        // Completes BackupRestore's pending removals before the program's end is settled.
        BackupRestore::finishRemovals();
        settleProgramEnd();
    }
}

TEST_F(BackupOpeningTest, MainMenuItemShowsTheWindowModally) {
    openOwner(QStringLiteral("Stored"));
    QString shown;
    QWidget* owner = nullptr;
    // Records the modal's class and parent, then closes it with Zavřít so trigger returns.
    whenModalShown([&](QWidget* modal) {
        shown = QLatin1String(modal->metaObject()->className());
        owner = modal->parentWidget();
        if (auto* window = qobject_cast<TFormExportImport*>(modal))
            control<QPushButton>(*window, "BtnZavrit")->click();
    });
    control<QAction>(main(), "ExportovatImportovat1")->trigger();
    EXPECT_EQ(shown, "TFormExportImport");
    EXPECT_EQ(owner, &main());
    // Closing frees it: no instance is left and no child of the main window.
    EXPECT_EQ(WindowInstance<TFormExportImport>::get(), nullptr);
    EXPECT_TRUE(main().findChildren<TFormExportImport*>().isEmpty());
}

} // namespace
