/*
 * Drives the serial-number field on each slot's warranty tab and checks what it shows and what
 * stays on disk. state() folds the field's text colour, its OK button's enabled state and its text
 * into one string: black after opening or saving, blue once typed into. Each test prepares files
 * in the data folder, opens the window, types or clicks, then reads files back or reopens.
 */
#include "WarrantyTabControls.h"
#include "WarrantyWindowFixture.h"
#include "support/Contrast.h"
#include "support/Controls.h"

#include "common/FileMessages.h"
#include "core/record/ComponentSlot.h"
#include "details/TFormZaruka.h"
#include "record/TFormHlavni.h"
#include "widgets/ReadableText.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <sys/stat.h>

namespace {

class WarrantySerialTest : public WarrantyWindowTest {
protected:
    MemoText* field(const char* key) { return warrantyTab(window(), index(key)).MemoSN; }
    QPushButton* ok(const char* key) { return warrantyTab(window(), index(key)).BtnOKSN; }
    // The field's state: "black"/"blue", OK "on"/"off", and its text.
    QString state(const char* key) {
        // Any colour other than pure black or pure blue appears by its hex name, so a dark-palette
        // colour shows up plainly in a failed check.
        const QColor colour = field(key)->palette().color(QPalette::Text);
        const QString name = colour == QColor(0, 0, 0)     ? "black"
                             : colour == QColor(0, 0, 255) ? "blue"
                                                           : colour.name();
        return QStringLiteral("%1 %2 '%3'")
            .arg(name, ok(key)->isEnabled() ? "on" : "off", field(key)->text());
    }
    void type(const char* key, const QString& text) {
        // Moving to the end first makes typed text append, so 'OLD' plus '-2' gives 'OLD-2'.
        field(key)->moveCursor(QTextCursor::End);
        QTest::keyClicks(field(key), text);
    }
};

struct OpenCase {
    const char* name;
    const char* bytes; // nullptr: no file
    const char* state;
};

TEST_F(WarrantySerialTest, StateWhenTheWindowOpens) {
    const OpenCase cases[] = {
        {"no file", nullptr, "black off ''"},
        {"empty file", "", "black off ''"},
        {"stored", "SN-1", "black on 'SN-1'"},
        {"two lines", "A1\r\nB2", "black on 'A1\nB2'"},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so a file stored by the previous case cannot carry into this one.
        QFile::remove(path("_SNCPU.ext"));
        if (c.bytes)
            store("_SNCPU.ext", c.bytes);
        open();
        EXPECT_EQ(state("CPU"), c.state);
        // The whole text is selected on opening; sizes are compared because selectedText turns
        // line breaks into U+2029.
        EXPECT_EQ(field("CPU")->textCursor().selectedText().size(), field("CPU")->text().size());
    }
    QFile::remove(path("_SNCPU.ext"));
    open();
    // With no serial files at all, each slot opens empty and with OK off.
    for (const ComponentSlot& s : componentSlots())
        EXPECT_EQ(state(s.key), "black off ''") << s.key;
}

// Something in the place of a slot's file that cannot be read is said at
// once and never stored over; the serial field shows empty and takes no typing.
TEST_F(WarrantySerialTest, UnreadableFilesAreToldAtOpeningAndNeverReplaced) {
    // Each entry makes one kind of unreadable thing at a path; an ASSERT failing inside a lambda
    // returns only from that lambda.
    const std::pair<const char*, void (*)(const QString&)> intruders[] = {
        {"named pipe",
         [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0644), 0); }},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); }},
        {"link to a device",
         [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), p)); }},
        {"read error",
         [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), p)); }},
    };
    // Each of the three CPU files (serial, warranty dates and settings) is tried with each entry,
    // twelve cases in all.
    for (const char* file : {"_SNCPU.ext", "_ZarukaCPU.ini", "_SettingsCPU.ini"})
        for (const auto& [name, make] : intruders) {
            SCOPED_TRACE(std::string(file) + ", " + name);
            close();
            // An empty data folder per case keeps an entry made for the previous case from causing
            // this one's message.
            QDir(TestEnv::dataFolder()).removeRecursively();
            QDir().mkpath(TestEnv::dataFolder());
            storeComponent("CPU");
            make(path(file));
            const QFileInfo before(path(file));
            messages().clearShown();
            messages().answer(QMessageBox::Ok);
            open();
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
            EXPECT_EQ(messages().shown().at(0).text, FileMessages::notReadNotWritten(path(file)).message());
            // Only a blocked serial file stops the field taking typing; with a blocked dates or
            // settings file it still turns blue.
            const bool serial = qstrcmp(file, "_SNCPU.ext") == 0;
            type("CPU", "Z");
            EXPECT_EQ(state("CPU"), serial ? "black off ''" : "blue on 'Z'");
            ok("CPU")->click();
            warrantyTab(window(), index("CPU")).BtnOK->click();
            // Neither OK click adds a second message.
            EXPECT_EQ(messages().shown().size(), 1);
            const QFileInfo after(path(file));
            // Link state, folder state and link target all match, so nothing was stored over the
            // entry.
            EXPECT_EQ(after.isSymLink(), before.isSymLink());
            EXPECT_EQ(after.isDir(), before.isDir());
            EXPECT_EQ(after.symLinkTarget(), before.symLinkTarget());
            if (serial) {
                EXPECT_EQ(state("GrafickaKarta"), "black off ''");
            }
        }
}

// On a dark palette a stored number takes the desktop's own text, not a
// dimmed black, and a typed one a blue that reads on the dark field.
TEST_F(WarrantySerialTest, StoredAndTypedNumbersReadOnADarkPalette) {
    const AppliedLook dark({"Fusion", true});
    store("_SNCPU.ext", "SN-1");
    open();
    const QPalette desktop = QApplication::palette(field("CPU"));
    // drawnColours gives text and background as painted; a stored number must match the palette's
    // own Text colour.
    EXPECT_EQ(drawnColours(field("CPU"), QPalette::Active).first, desktop.color(QPalette::Text));
    type("CPU", "2");
    const auto [text, background] = drawnColours(field("CPU"), QPalette::Active);
    // The typed colour must meet the minimum contrast against the dark field and still lean to
    // blue.
    EXPECT_GE(ReadableText::contrastRatio(text, background), ReadableText::MinimumContrast);
    EXPECT_GT(text.blue(), text.red());
}

TEST_F(WarrantySerialTest, TypingTurnsBlueAndOkStoresTheText) {
    store("_SNMonitor.ext", "OLD");
    open();
    type("Monitor", "-2");
    EXPECT_EQ(state("Monitor"), "blue on 'OLD-2'");
    ok("Monitor")->click();
    EXPECT_EQ(state("Monitor"), "black off 'OLD-2'");
    EXPECT_EQ(readFileBytes(path("_SNMonitor.ext")), "OLD-2");
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(WarrantySerialTest, TwoLinesAreStoredWithCrLfBetweenAndReadBack) {
    open();
    type("Case", "X1");
    QTest::keyClick(field("Case"), Qt::Key_Return);
    type("Case", "Y2");
    ok("Case")->click();
    // The break is written as CRLF and read back as a single newline.
    EXPECT_EQ(readFileBytes(path("_SNCase.ext")), "X1\r\nY2");
    open();
    EXPECT_EQ(state("Case"), "black on 'X1\nY2'");
}

// Enter starts a new line: the line before it stays in view beside the new
// one, so the field never looks empty, and a scroll bar reaches more lines.
TEST_F(WarrantySerialTest, AfterEnterTheLinesStayInView) {
    storeComponent("Case");
    open();
    // Shown, with the Case tab current, so viewport and cursor rectangles have on-screen geometry.
    window().show();
    control<QTabWidget>(window(), "PageControl1")->setCurrentWidget(warrantyTab(window(), index("Case")).Tab);
    MemoText* memo = field("Case");
    auto lineShown = [memo](int line) {
        // A line counts as shown when the cursor rectangle at its start lies inside the viewport.
        const QTextCursor cursor(memo->document()->findBlockByNumber(line));
        return memo->viewport()->rect().contains(memo->cursorRect(cursor));
    };
    type("Case", "MB-SN-ABC123456");
    QTest::keyClick(memo, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(lineShown(0));
    EXPECT_TRUE(lineShown(1));
    EXPECT_FALSE(memo->verticalScrollBar()->isVisible());
    type("Case", "2");
    QTest::keyClick(memo, Qt::Key_Return);
    type("Case", "3");
    QCoreApplication::processEvents();
    EXPECT_TRUE(lineShown(1));
    EXPECT_TRUE(lineShown(2));
    // With three lines only the last two fit, so the scroll bar appears.
    EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
    window().hide();
}

TEST_F(WarrantySerialTest, ClearingAStoredNumberDeletesTheFile) {
    store("_SNZdroj.ext", "123");
    open();
    // Emptying a stored number is an edit, so the field turns blue with OK on.
    field("Zdroj")->clear();
    EXPECT_EQ(state("Zdroj"), "blue on ''");
    ok("Zdroj")->click();
    EXPECT_FALSE(QFileInfo::exists(path("_SNZdroj.ext")));
    open();
    EXPECT_EQ(state("Zdroj"), "black off ''");
}

TEST_F(WarrantySerialTest, TypingAndDeletingInAnEmptyFieldStoresNothing) {
    open();
    type("CPU", "Q");
    QTest::keyClick(field("CPU"), Qt::Key_Backspace);
    // The text is empty again as at the start, yet the field stays blue and OK stays on.
    EXPECT_EQ(state("CPU"), "blue on ''");
    ok("CPU")->click();
    EXPECT_EQ(state("CPU"), "black off ''");
    // Saving empty text with no file present creates nothing.
    EXPECT_FALSE(QFileInfo::exists(path("_SNCPU.ext")));
}

TEST_F(WarrantySerialTest, SavingOneSlotLeavesTheOthers) {
    store("_SNTiskarna.ext", "P");
    open();
    type("Tiskarna", "1");
    type("1Harddisk", "D");
    ok("1Harddisk")->click();
    // The unsaved Tiskarna edit stays blue, and its file keeps the old text.
    EXPECT_EQ(state("Tiskarna"), "blue on 'P1'");
    EXPECT_EQ(readFileBytes(path("_SNTiskarna.ext")), "P");
    EXPECT_EQ(readFileBytes(path("_SN1Harddisk.ext")), "D");
}

TEST_F(WarrantySerialTest, OwnerNameEntersTheFileNameAsTyped) {
    const QString owner = QStringLiteral(" Jan Novák ");
    control<MemoLine>(main(), "MemoMajitel")->setText(owner);
    open();
    type("2AVKarta", "AV");
    ok("2AVKarta")->click();
    // Leading and trailing spaces of the owner name are kept in the file name, not trimmed.
    EXPECT_EQ(readFileBytes(path("_SN2AVKarta.ext", owner)), "AV");
}

TEST_F(WarrantySerialTest, ClosingWhileBlueKeepsTheStoredFile) {
    store("_SNCPU.ext", "KEEP");
    open();
    type("CPU", "X");
    // Closing with unsaved typing neither saves nor deletes.
    close();
    EXPECT_EQ(readFileBytes(path("_SNCPU.ext")), "KEEP");
}

TEST_F(WarrantySerialTest, FileThatCannotBeWrittenIsReportedAndStaysBlue) {
    open();
    // A folder made at the file's path after opening blocks only the write.
    QDir().mkpath(path("_SNCPU.ext"));
    type("CPU", "Z");
    messages().answer(QMessageBox::Ok);
    ok("CPU")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).text, FileMessages::notReadNotWritten(path("_SNCPU.ext")).message());
    // The failed write leaves the field blue, so the edit is not lost.
    EXPECT_EQ(state("CPU"), "blue on 'Z'");
}

} // namespace
