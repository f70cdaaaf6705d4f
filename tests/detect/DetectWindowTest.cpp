/*
 * Drives the detect utility's main window over fixture hardware sources and checks what it shows,
 * what it writes and when it ends. Each test builds a Utility from a fixture file, clicks buttons
 * through clickAndFinish, and queues in ScriptedBoxes the answers for the boxes it expects. It
 * then reads the recorded requests, the exported file in the work folder and the termination
 * count. Answers must be queued before the click that raises a box, because the scripted boxes
 * dequeue them as each box appears. The contrast suite repeats detections under each desktop look
 * and measures the colours as drawn.
 */
#include "DetectTest.h"
#include "support/Contrast.h"
#include "support/Controls.h"
#include "support/WindowShots.h"

#include "detect/TFormHlavni.h"
#include "detect/TFormPrubeh.h"
#include "detect/Termination.h"
#include "detect/platform/FixtureOsVersion.h"
#include "detect/platform/FixtureRegistry.h"
#include "detect/platform/FixtureWmi.h"
#include "widgets/ReadableText.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <optional>

using namespace detect;

namespace {
// Two network cards and two printers to choose from.
const char* const kTwoChoices =
    "[Win32_OperatingSystem]\nRegisteredUser=ACME\n"
    "[Win32_NetworkAdapterConfiguration]\nDescription=NIC A\nDHCPEnabled=False\nIPAddress=10.0.0.1\n"
    "[Win32_NetworkAdapterConfiguration]\nDescription=NIC B\nDHCPEnabled=True\nIPAddress=10.0.0.2\n"
    "[Win32_Printer]\nCaption=Laser\n[Win32_Printer]\nCaption=Inkjet\n";

// The detection panel's gauge; the progress window has one of the same name.
QProgressBar* panelGauge(const TFormHlavni& window) {
    // Searching inside the Panel frame narrows the lookup to the detection panel's gauge.
    return control<QProgressBar>(*control<QFrame>(window, "Panel"), "Gauge1");
}

const char* const kSuccess = "List of hardware was succesfully saved as \"HWList_Jan Novák.det\"";
} // namespace

class DetectWindow : public DetectTest {
protected:
    QString exported() const { return workFolder() + QStringLiteral("/HWList_Jan Novák.det"); }
    QByteArray golden() const { return readFileBytes(fixturePath(QStringLiteral("HWList_Jan Novak.det"))); }
};

// Before any detection, only Detect is enabled and the panel is hidden. Labels 14 and 15 and the
// network list are hidden too, the value labels are empty, and nothing has ended the utility.
TEST_F(DetectWindow, StartState) {
    Utility u(janNovak());
    TFormHlavni& w = u.hlavni;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Tessaro Detect 3.6"));
    EXPECT_EQ(w.size(), QSize(727, 614));
    EXPECT_TRUE(control<QPushButton>(w, "BtnDetekovat")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, "BtnExportovat")->isEnabled());
    EXPECT_TRUE(control<QFrame>(w, "Panel")->isHidden());
    EXPECT_TRUE(control<QLabel>(w, "Label14")->isHidden());
    EXPECT_TRUE(control<QLabel>(w, "Label15")->isHidden());
    EXPECT_TRUE(control<QComboBox>(w, "CBSitovaKarta")->isHidden());
    EXPECT_FALSE(control<QComboBox>(w, "CBSitovaKarta")->isEnabled());
    EXPECT_EQ(control<QComboBox>(w, "CBSitovaKarta")->maxVisibleItems(), 20);
    // The network list stands exactly where its label does, so one of the two can replace the
    // other in the same place.
    EXPECT_EQ(control<QComboBox>(w, "CBSitovaKarta")->geometry().x(),
              control<QLabel>(w, "STSitovaKarta")->geometry().x());
    EXPECT_TRUE(u.prubeh.isHidden());
    // TESSARO_WINDOW_SHOTS=<folder> keeps pictures of the windows to compare builds.
    keepWindowShots(&w, QStringLiteral("DetectMain"));
    keepWindowShots(&u.prubeh, QStringLiteral("DetectProgress"));
    EXPECT_EQ(u.prubeh.windowTitle(), QStringLiteral("Exporting In Progress"));
    // The progress window offers no close button.
    EXPECT_FALSE(u.prubeh.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    for (const char* name : {"STJmenoMajitelePC", "STOrganizace", "ST1Harddisk", "ST4HarddiskInterface",
                             "STVelikost4Pameti", "STTiskarna", "STMACAdresa", "Label43"}) {
        auto* field = w.findChild<QLabel*>(QLatin1String(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_TRUE(field->text().isEmpty()) << name;
    }
    EXPECT_EQ(terminations(), 0);
}

// Tab goes from Detect to Export to Exit, the buttons side by side below
// the right column.
TEST_F(DetectWindow, TheButtonsStandInTabOrder) {
    Utility u(janNovak());
    TFormHlavni& w = u.hlavni;
    // Export is enabled by hand, so all three buttons are enabled as they are after a detection.
    control<QPushButton>(w, "BtnExportovat")->setEnabled(true);
    QStringList chain;
    QWidget* next = control<QPushButton>(w, "BtnDetekovat");
    // Walks the focus chain from Detect and skips widgets without tab focus; the increment steps
    // past the button just taken.
    for (int i = 0; i < 3; ++i, next = next->nextInFocusChain()) {
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        chain << next->objectName();
    }
    EXPECT_EQ(chain, QStringList({QStringLiteral("BtnDetekovat"), QStringLiteral("BtnExportovat"),
                                  QStringLiteral("BtnKonec")}));
    // The buttons are 75 wide with a 4-pixel gap, so x is 486, 565 and 644 on the row at y 536.
    int x = 486;
    for (const char* name : {"BtnDetekovat", "BtnExportovat", "BtnKonec"}) {
        EXPECT_EQ(control<QPushButton>(w, name)->geometry(), QRect(x, 536, 75, 25)) << name;
        x += 79;
    }
}

TEST_F(DetectWindow, DetectThenExportWritesTheGoldenFile) {
    Utility u(janNovak());
    TFormHlavni& w = u.hlavni;
    clickAndFinish(w, "BtnDetekovat");
    EXPECT_TRUE(control<QFrame>(w, "Panel")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w, "BtnDetekovat")->isEnabled()); // a motherboard was found
    EXPECT_TRUE(control<QPushButton>(w, "BtnExportovat")->isEnabled());
    EXPECT_EQ(panelGauge(w)->value(), 100);
    EXPECT_EQ(control<QLabel>(w, "Label43")->text(), QStringLiteral("Printer"));
    EXPECT_FALSE(control<QLabel>(w, "Label14")->isHidden());
    EXPECT_FALSE(control<QLabel>(w, "Label15")->isHidden());
    EXPECT_EQ(control<QLabel>(w, "STTiskarna")->text(), QStringLiteral("HP LaserJet 1020"));
    // The second drive is marked with the sky blue 166, 202, 240.
    EXPECT_EQ(control<QLabel>(w, "ST2Harddisk")->palette().color(QPalette::Window), QColor(166, 202, 240));
    keepWindowShots(&w, QStringLiteral("DetectMainDetected"));

    // Queued before the click, because the success box takes it during the export.
    boxes().answer(QMessageBox::Ok);
    clickAndFinish(w, "BtnExportovat");
    ASSERT_EQ(boxes().shown().size(), 1);
    EXPECT_EQ(boxes().shown().at(0).text, QString::fromUtf8(kSuccess));
    EXPECT_EQ(boxes().shown().at(0).title, QStringLiteral("Tessaro Detect 3.6"));
    EXPECT_EQ(readFileBytes(exported()), golden());
    EXPECT_EQ(control<QProgressBar>(u.prubeh, "Gauge1")->value(), 100);
    EXPECT_TRUE(u.prubeh.isHidden());
    // A successful export ends the utility exactly once.
    EXPECT_EQ(terminations(), 1);
}

TEST_F(DetectWindow, RefusesOldWindowsVersions) {
    // Everything up to NT4, including the 95 and 98 lines, is refused. ME and later, and an
    // unknown version, pass without a box.
    const std::pair<const char*, bool> cases[] = {
        {"Win95", true},   {"Win95OSR2", true}, {"Win98", true},    {"Win98SE", true}, {"WinNT31", true},
        {"WinNT35", true}, {"WinNT351", true},  {"WinNT4", true},   {"WinME", false},  {"Win2000", false},
        {"WinXP", false},  {"WinVista", false}, {"Unknown", false},
    };
    for (const auto& [version, refused] : cases) {
        // The requested flag persists across loop passes, so it is reset for each version.
        Termination::reset([] {});
        // shown accumulates across versions, so only the growth from this count is compared.
        const int before = int(boxes().shown().size());
        // Only refused versions get an answer; any box for a supported version would fail as
        // unexpected.
        if (refused)
            boxes().answer(QMessageBox::Ok);
        Utility u(
            FixtureFile::fromText(QStringLiteral("[@OsVersion]\nVersion=%1\n").arg(QLatin1String(version))));
        EXPECT_EQ(Termination::requested(), refused) << version;
        EXPECT_EQ(boxes().shown().size() - before, refused ? 1 : 0) << version;
        if (refused) {
            EXPECT_EQ(
                boxes().shown().last().text,
                QStringLiteral("Sorry, this operating system is not supported. Supported operating systems "
                               "are Windows ME and later."));
        }
    }
}

TEST_F(DetectWindow, ExitBeforeDetectionAsksNothing) {
    Utility u(janNovak());
    // With nothing detected, Exit ends the utility without a question.
    clickAndFinish(u.hlavni, "BtnKonec");
    EXPECT_TRUE(boxes().shown().isEmpty());
    EXPECT_EQ(terminations(), 1);
}

TEST_F(DetectWindow, ExitOffersTheExport) {
    for (const bool yes : {false, true}) {
        QFile::remove(exported());
        Termination::reset([] {});
        Utility u(janNovak());
        clickAndFinish(u.hlavni, "BtnDetekovat");
        // No answers the export question alone; Yes also needs an answer for the success box that
        // follows.
        boxes().answer(yes ? QMessageBox::Yes : QMessageBox::No);
        if (yes)
            boxes().answer(QMessageBox::Ok); // the success message
        clickAndFinish(u.hlavni, "BtnKonec");
        // On No the question is the last box; on Yes the success box follows it, so the question
        // is second from last.
        const detect::MessageRequest& question = boxes().shown().at(boxes().shown().size() - (yes ? 2 : 1));
        EXPECT_EQ(question.title, QStringLiteral("Not Exported Values"));
        EXPECT_EQ(question.text,
                  QStringLiteral("Detected values was not exported now. Do you want to export them now?"));
        EXPECT_EQ(question.icon, QMessageBox::Question);
        EXPECT_EQ(question.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(QFileInfo::exists(exported()), yes);
        EXPECT_TRUE(Termination::requested());
    }
}

// A machine without a graphics card: the detection ran all the same, so
// its result is offered before the utility ends.
TEST_F(DetectWindow, ExitAfterDetectingNoGraphicsCardOffersTheExport) {
    QString text = QString::fromUtf8(readFileBytes(fixturePath(QStringLiteral("HWList_Jan Novak.wmi"))));
    const qsizetype start = text.indexOf(QStringLiteral("[Win32_DisplayConfiguration]"));
    ASSERT_GE(start, 0);
    // Removes the display configuration section: from its header up to the next header's bracket,
    // searched from start + 1 so its own bracket is skipped.
    text.remove(start, text.indexOf(QLatin1Char('['), start + 1) - start);
    Utility u(FixtureFile::fromText(text));
    clickAndFinish(u.hlavni, "BtnDetekovat");
    // The graphics card stays empty, which shows the removal took effect.
    ASSERT_TRUE(control<QLabel>(u.hlavni, "STGrafickaKarta")->text().isEmpty());
    boxes().answer(QMessageBox::Yes);
    boxes().answer(QMessageBox::Ok); // the success message
    clickAndFinish(u.hlavni, "BtnKonec");
    ASSERT_EQ(boxes().shown().size(), 2);
    EXPECT_EQ(boxes().shown().first().title, QStringLiteral("Not Exported Values"));
    EXPECT_TRUE(QFileInfo::exists(exported()));
}

TEST_F(DetectWindow, ExitWithAnEarlierFileAsksNothing) {
    // An earlier export in the folder counts as exported, so Exit neither asks nor touches the
    // file.
    writeFileBytes(exported(), "old");
    Utility u(janNovak());
    clickAndFinish(u.hlavni, "BtnDetekovat");
    clickAndFinish(u.hlavni, "BtnKonec");
    EXPECT_TRUE(boxes().shown().isEmpty());
    EXPECT_EQ(readFileBytes(exported()), QByteArray("old"));
    EXPECT_EQ(terminations(), 1);
}

// Yes: the window stays until the file is written, then the utility ends;
// No: the window closes at once without a file.
TEST_F(DetectWindow, ClosingOffersTheExport) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        QFile::remove(exported());
        Termination::reset([] {});
        Utility u(janNovak());
        clickAndFinish(u.hlavni, "BtnDetekovat");
        boxes().answer(yes ? QMessageBox::Yes : QMessageBox::No);
        if (yes)
            boxes().answer(QMessageBox::Ok);
        QCloseEvent close;
        // Sent directly so the accepted flag can be read. Yes ignores the close while the export
        // runs, and No accepts it at once.
        QCoreApplication::sendEvent(&u.hlavni, &close);
        EXPECT_EQ(close.isAccepted(), !yes);
        // On Yes, waits for the export that the answer started.
        finishWork(u.hlavni);
        // On Yes, the last box is the success message under the application title.
        EXPECT_EQ(boxes().shown().last().title,
                  yes ? QStringLiteral("Tessaro Detect 3.6") : QStringLiteral("Not Exported Values"));
        EXPECT_EQ(Termination::requested(), yes);
        if (yes) {
            EXPECT_EQ(readFileBytes(exported()), golden());
        } else {
            EXPECT_FALSE(QFileInfo::exists(exported()));
        }
    }
}

TEST_F(DetectWindow, OverwriteQuestion) {
    writeFileBytes(exported(), "old");
    Utility u(janNovak());
    clickAndFinish(u.hlavni, "BtnDetekovat");

    // No is tried first, so the second click can show that Yes still overwrites.
    boxes().answer(QMessageBox::No);
    clickAndFinish(u.hlavni, "BtnExportovat");
    EXPECT_EQ(boxes().shown().last().title, QStringLiteral("File Exists"));
    EXPECT_EQ(boxes().shown().last().text,
              QStringLiteral("File already exists. Do you want to overwrite it?"));
    EXPECT_EQ(boxes().shown().last().icon, QMessageBox::Question);
    // Enter keeps the earlier file.
    EXPECT_EQ(boxes().shown().last().defaultButton, QMessageBox::No);
    EXPECT_EQ(readFileBytes(exported()), QByteArray("old"));
    EXPECT_TRUE(control<QPushButton>(u.hlavni, "BtnExportovat")->isEnabled());
    EXPECT_EQ(terminations(), 0);

    // Yes overwrites, and Ok answers the success box that follows.
    boxes().answer(QMessageBox::Yes);
    boxes().answer(QMessageBox::Ok);
    clickAndFinish(u.hlavni, "BtnExportovat");
    EXPECT_EQ(readFileBytes(exported()), golden());
    EXPECT_EQ(terminations(), 1);
}

TEST_F(DetectWindow, FailedExportKeepsTheUtilityOpen) {
    QDir().mkpath(exported() + QStringLiteral(".folder"));
    Utility u(janNovak());
    clickAndFinish(u.hlavni, "BtnDetekovat");
    // The current folder is gone: the file cannot be created.
    const QString gone = workFolder() + QStringLiteral("/gone");
    QDir().mkpath(gone);
    QDir::setCurrent(gone);
    QDir(gone).removeRecursively();

    // Exit asks about the export first; the answer Yes then meets the failure box.
    boxes().answer(QMessageBox::Yes); // export now?
    boxes().answer(QMessageBox::Ok);  // the failure
    clickAndFinish(u.hlavni, "BtnKonec");
    ASSERT_EQ(boxes().shown().size(), 2);
    EXPECT_EQ(boxes().shown().at(1).icon, QMessageBox::Critical);
    EXPECT_TRUE(
        boxes().shown().at(1).text.startsWith(QStringLiteral("Cannot create file \"HWList_Jan Novák.det\"")));
    EXPECT_EQ(terminations(), 0);
    EXPECT_TRUE(control<QPushButton>(u.hlavni, "BtnExportovat")->isEnabled());
    EXPECT_TRUE(u.prubeh.isHidden());
    // The failed export does not create the removed folder again.
    EXPECT_FALSE(QFileInfo::exists(gone));

    // With the work folder current again, the same window can export and end.
    QDir::setCurrent(workFolder());
    boxes().answer(QMessageBox::Ok);
    clickAndFinish(u.hlavni, "BtnExportovat");
    EXPECT_EQ(readFileBytes(exported()), golden());
    EXPECT_EQ(terminations(), 1);
}

TEST_F(DetectWindow, OwnerNameIsMadeSafeForTheFileName) {
    Utility u(FixtureFile::fromText(QStringLiteral(
        "[Win32_OperatingSystem]\nRegisteredUser=../evil\n[Win32_DisplayConfiguration]\nCaption=VGA\n")));
    clickAndFinish(u.hlavni, "BtnDetekovat");
    boxes().answer(QMessageBox::Ok);
    clickAndFinish(u.hlavni, "BtnExportovat");
    // The slash in the owner becomes an underscore, so the file stays in the work folder.
    const QString file = workFolder() + QStringLiteral("/HWList_.._evil.det");
    // The file itself still records the owner's name as read.
    EXPECT_TRUE(readFileBytes(file).startsWith("[Owner`s Name]\r\nOwner`s Name=../evil\r\n"));
    EXPECT_FALSE(QFileInfo::exists(workFolder() + QStringLiteral("/../evil.det")));
}

TEST_F(DetectWindow, ListsChosenByTheUser) {
    Utility u(FixtureFile::fromText(QLatin1String(kTwoChoices)));
    TFormHlavni& w = u.hlavni;
    clickAndFinish(w, "BtnDetekovat");
    EXPECT_TRUE(control<QPushButton>(w, "BtnDetekovat")->isEnabled()); // no motherboard: may detect again
    EXPECT_FALSE(control<QComboBox>(w, "CBSitovaKarta")->isHidden());
    EXPECT_TRUE(control<QLabel>(w, "STSitovaKarta")->isHidden());
    EXPECT_EQ(control<QLabel>(w, "Label28")->text(), QStringLiteral("Select Network Card To Export:"));
    EXPECT_EQ(control<QLabel>(w, "Label27")->text(), QStringLiteral("Select Printer To Export:"));
    EXPECT_TRUE(control<QLabel>(w, "Label15")->isHidden());

    // Disabled by hand, so the test can see that choosing a card enables it again.
    control<QPushButton>(w, "BtnExportovat")->setEnabled(false);
    control<QComboBox>(w, "CBSitovaKarta")->setCurrentIndex(1);
    // activated is emitted only on a user's choice and not by setCurrentIndex, so the test emits
    // it to run the window's handler.
    emit control<QComboBox>(w, "CBSitovaKarta")->activated(1);
    EXPECT_TRUE(control<QPushButton>(w, "BtnExportovat")->isEnabled());
    EXPECT_EQ(control<QLabel>(w, "STIPAdresa")->text(), QStringLiteral("10.0.0.2"));
    EXPECT_FALSE(control<QLabel>(w, "Label15")->isHidden());
    control<QComboBox>(w, "CBTiskarna")->setCurrentIndex(1);
    emit control<QComboBox>(w, "CBTiskarna")->activated(1);

    boxes().answer(QMessageBox::Ok);
    clickAndFinish(w, "BtnExportovat");
    const QByteArray file = readFileBytes(workFolder() + QStringLiteral("/HWList_ACME.det"));
    // The file holds the card and printer at index 1, not the first ones listed.
    EXPECT_TRUE(file.contains("[Network Card]\r\nNetwork Card=NIC B\r\n\r\r\n[Address Assign]\r\n"));
    EXPECT_TRUE(file.contains("IP Address=10.0.0.2\r\n"));
    EXPECT_TRUE(file.contains("[Printer]\r\nPrinter=Inkjet\r\n"));
}

// The utility's own colours (black values, sky blue drives, red marks and
// the red or black percentage over white and sky blue) and the lists'
// backgrounds read on a light desktop palette and on a dark one.
class DetectContrast : public DetectTest, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        DetectTest::SetUp();
        // The look is applied after the base setup and released after the base teardown.
        m_look.emplace(GetParam());
    }
    void TearDown() override {
        DetectTest::TearDown();
        m_look.reset();
    }

    // The label's name and both colours are printed on failure, to find the control that reads
    // poorly.
    static void expectReadable(const QColor& text, const QColor& background, const QWidget* control) {
        EXPECT_GE(ReadableText::contrastRatio(text, background), ReadableText::MinimumContrast)
            << control->objectName().toStdString() << ": " << text.name().toStdString() << " on "
            << background.name().toStdString();
    }

    // The percentage as the gauge paints it, empty and full.
    static void expectReadableGauge(QProgressBar* gauge) {
        // The gauge is empty over white and full over sky blue 0xA6CAF0, so the percentage is
        // checked against each fill behind it.
        const std::pair<int, QColor> states[] = {{0, QColor(Qt::white)}, {100, QColor(0xA6, 0xCA, 0xF0)}};
        for (const auto& [value, background] : states) {
            gauge->setValue(value);
            const QImage image = gauge->grab().toImage();
            // A 3-pixel margin is left out, so the frame does not count toward the contrast.
            EXPECT_GE(strongestContrast(image, image.rect().adjusted(3, 3, -3, -3), background),
                      ReadableText::MinimumContrast)
                << gauge->window()->objectName().toStdString() << " at " << value;
        }
    }

    std::optional<AppliedLook> m_look;
};

TEST_P(DetectContrast, OwnColoursReadWell) {
    // janNovak shows plain value labels, and kTwoChoices shows the two selection lists instead.
    for (const FixtureFile& fixture : {janNovak(), FixtureFile::fromText(QLatin1String(kTwoChoices))}) {
        Utility u(fixture);
        TFormHlavni& w = u.hlavni;
        clickAndFinish(w, "BtnDetekovat");
        QList<QLabel*> texts = control<QFrame>(w, "Panel")->findChildren<QLabel*>();
        for (QLabel* label : w.findChildren<QLabel*>())
            if (label->objectName().startsWith(QLatin1String("ST")))
                texts.append(label);
        texts << control<QLabel>(w, "Label14") << control<QLabel>(w, "Label15");
        // More than 40 labels must be found, which guards against a search that misses the value
        // labels.
        ASSERT_GT(texts.size(), 40);
        for (const QLabel* label : texts) {
            const auto [text, background] = drawnColours(label, QPalette::Active);
            expectReadable(text, background, label);
        }
        // The lists' own backgrounds under the desktop's text.
        for (const QComboBox* list :
             {control<QComboBox>(w, "CBSitovaKarta"), control<QComboBox>(w, "CBTiskarna")})
            expectReadable(list->palette().color(QPalette::Active, QPalette::Text),
                           list->palette().color(QPalette::Active, QPalette::Base), list);
        expectReadableGauge(panelGauge(w));
        // The progress window's gauge is checked as well; it is never shown here, so it is
        // measured as grabbed.
        expectReadableGauge(control<QProgressBar>(u.prubeh, "Gauge1"));
    }
}

// One instance is made for each look in kLooks, named by lookName.
INSTANTIATE_TEST_SUITE_P(Looks, DetectContrast, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return lookName(info.param); });
