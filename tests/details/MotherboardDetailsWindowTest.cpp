/*
 * Tests the motherboard details window for the owner "Jan". Covered cases: the defaults on first
 * opening, byte-exact storing on OK, the AGP/PCI/integrated port choice with its two lists, odd
 * stored values, read-only and unreadable files, a failed write, the language-dependent heading,
 * and opening from the main window. Each open() call builds a fresh window wired to the main
 * window, using the owner and editability the main window has at that moment. The stored INI file
 * is read back through IniFile. Message boxes are answered in advance through messages().
 */
#include "DetailWindowFixture.h"
#include "support/Controls.h"
#include "support/Handlers.h"

#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/IniFile.h"
#include "details/TFormZakladniDeskaDetaily.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <cerrno>

#include "support/core/FileSizeLimit.h"
#include "widgets/Memo.h"

namespace {

// This suffix follows the owner name, so ownerFile(kFile) gives dataFolder +
// "Jan_ZakladniDeskaDetaily.ini".
const QString kFile = QStringLiteral("_ZakladniDeskaDetaily.ini");

class MotherboardDetailsWindowTest : public DetailWindowTest {
protected:
    // Frees the window before the fixture destroys the main window that is its parent.
    void TearDown() override {
        m_window.reset();
        DetailWindowTest::TearDown();
    }
    // Discards any earlier window first, so a reference returned by an earlier open() dangles
    // after the next call.
    TFormZakladniDeskaDetaily& open() {
        m_window.reset();
        m_window = std::make_unique<TFormZakladniDeskaDetaily>(&main(), main().currentOwner(),
                                                               main().ownerEditable());
        wire(*m_window);
        m_window->show();
        return *m_window;
    }
    // Re-reads the file on each call, so checks made after OK see what was written.
    IniFile stored() const { return IniFile(ownerFile(kFile)); }
    // The "<missing>" and -1 defaults make an absent section distinguishable from a stored empty
    // text or a stored zero.
    QString storedText(const char* section) const {
        return stored().readString(QLatin1String(section), QStringLiteral("Text"),
                                   QStringLiteral("<missing>"));
    }
    int storedNumber(const char* section) const {
        return stored().readInteger(QLatin1String(section), QStringLiteral("Number"), -1);
    }
    int storedCheck(const char* section) const {
        return stored().readInteger(QLatin1String(section), QStringLiteral("Checked"), -1);
    }

    std::unique_ptr<TFormZakladniDeskaDetaily> m_window;
};

// The eleven count spin boxes, in the order that the number lists in countValues expectations
// follow.
QList<QSpinBox*> counts(const TFormZakladniDeskaDetaily& w) {
    QList<QSpinBox*> spins;
    for (const char* name :
         {"SpinEditPCI", "SpinEditPCI1", "SpinEditPCI4", "SpinEditPCI16", "SpinEditIDE", "SpinEditFDD",
          "SpinEditSATA", "SpinEditUSB", "SpinEditCOM", "SpinEditLPT", "SpinEditIEE1394"})
        spins.append(control<QSpinBox>(w, name));
    return spins;
}

QList<int> countValues(const TFormZakladniDeskaDetaily& w) {
    QList<int> values;
    for (const QSpinBox* spin : counts(w))
        values.append(spin->value());
    return values;
}

// The group boxes and every control in them.
QList<QWidget*> inputs(const TFormZakladniDeskaDetaily& w) {
    // Each group box comes first, followed by all of its descendants. findChildren searches
    // recursively, so nested controls are included too.
    QList<QWidget*> all;
    for (const char* name : {"GroupBox1", "GroupBox4", "GroupBox2", "GroupBox3"}) {
        QGroupBox* group = control<QGroupBox>(w, name);
        all.append(group);
        all.append(group->findChildren<QWidget*>());
    }
    return all;
}

// Collects the texts of checked boxes in GroupBox3 in findChildren order, joined by spaces. The
// defaults, for example, give "Audio LAN".
QString checkedFeatures(const TFormZakladniDeskaDetaily& w) {
    QStringList checked;
    for (const QCheckBox* box : control<QGroupBox>(w, "GroupBox3")->findChildren<QCheckBox*>())
        if (box->isChecked())
            checked.append(box->text());
    return checked.join(' ');
}

// The file of a first OK, byte for byte.
const char kFirstOkFile[] =
    "[AGP]\r\nChecked=1\r\n[PCIG]\r\nChecked=0\r\n[INT]\r\nChecked=0\r\n"
    "[Micro ATX]\r\nChecked=1\r\n[Mini ATX]\r\nChecked=0\r\n[Full ATX]\r\nChecked=0\r\n"
    "[BTX]\r\nChecked=0\r\n[DTX]\r\nChecked=0\r\n[SLI]\r\nChecked=0\r\n"
    "[Crossfire]\r\nChecked=0\r\n[SPDIF]\r\nChecked=0\r\n[DualBIOS]\r\nChecked=0\r\n"
    "[Audio]\r\nChecked=1\r\n[LAN]\r\nChecked=1\r\n[Dual LAN]\r\nChecked=0\r\n"
    "[Wi-Fi]\r\nChecked=0\r\n[eSATA]\r\nChecked=0\r\n[AGPText]\r\nText=AGP8x\r\n"
    "[PCIText]\r\nText=PCI-E x16\r\n[PCI]\r\nNumber=0\r\n[PCI1]\r\nNumber=0\r\n"
    "[PCI4]\r\nNumber=0\r\n[PCI16]\r\nNumber=0\r\n[IDE]\r\nNumber=2\r\n"
    "[FDD]\r\nNumber=1\r\n[SATA]\r\nNumber=4\r\n[USB]\r\nNumber=6\r\n"
    "[COM]\r\nNumber=1\r\n[LPT]\r\nNumber=1\r\n[IEE1394]\r\nNumber=1\r\n";

TEST_F(MotherboardDetailsWindowTest, FirstOpeningShowsTheDefaultsAndOkStoresThem) {
    // The button starts unbolded so the test shows that OK is what makes it bold.
    setBoldState(control<QPushButton>(main(), "BtnZakladniDeskaDetaily"), false);
    TFormZakladniDeskaDetaily& w = open();
    EXPECT_TRUE(control<QRadioButton>(w, "RBAGP")->isChecked());
    EXPECT_TRUE(control<QComboBox>(w, "CBAGP")->isEnabled());
    EXPECT_EQ(control<QComboBox>(w, "CBAGP")->currentText(), "AGP8x");
    EXPECT_FALSE(control<QComboBox>(w, "CBPCI")->isEnabled());
    EXPECT_EQ(control<QComboBox>(w, "CBPCI")->currentText(), "PCI-E x16");
    EXPECT_TRUE(control<QRadioButton>(w, "RBMicroATX")->isChecked());
    EXPECT_EQ(checkedFeatures(w), "Audio LAN");
    EXPECT_EQ(countValues(w), (QList<int>{0, 0, 0, 0, 2, 1, 4, 6, 1, 1, 1}));
    EXPECT_FALSE(QDir(Folders::dataFolder()).exists()) << "opening creates no folder";

    control<QPushButton>(w, "BtnOK")->click();
    // A byte comparison also checks section order, CRLF line ends and that no extra keys are
    // written.
    EXPECT_EQ(readFileBytes(ownerFile(kFile)), QByteArray(kFirstOkFile));
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnZakladniDeskaDetaily")));
    EXPECT_TRUE(w.isHidden());
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

TEST_F(MotherboardDetailsWindowTest, PciChoiceIsStoredAndShownAgain) {
    TFormZakladniDeskaDetaily& w = open();
    control<QRadioButton>(w, "RBPCI")->click();
    EXPECT_FALSE(control<QComboBox>(w, "CBAGP")->isEnabled());
    EXPECT_TRUE(control<QComboBox>(w, "CBPCI")->isEnabled());
    // Index 0 of the PCI list holds the text "PCI", as the stored value below shows.
    control<QComboBox>(w, "CBPCI")->setCurrentIndex(0);
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_EQ(storedCheck("AGP"), 0);
    EXPECT_EQ(storedCheck("PCIG"), 1);
    EXPECT_EQ(storedCheck("INT"), 0);
    // The disabled AGP list keeps its default text, and that text is still stored.
    EXPECT_EQ(storedText("AGPText"), "AGP8x");
    EXPECT_EQ(storedText("PCIText"), "PCI");

    TFormZakladniDeskaDetaily& again = open();
    EXPECT_TRUE(control<QRadioButton>(again, "RBPCI")->isChecked());
    EXPECT_TRUE(control<QComboBox>(again, "CBPCI")->isEnabled());
    EXPECT_EQ(control<QComboBox>(again, "CBPCI")->currentText(), "PCI");
    EXPECT_FALSE(control<QComboBox>(again, "CBAGP")->isEnabled());
    EXPECT_EQ(control<QComboBox>(again, "CBAGP")->currentText(), "AGP8x");
}

TEST_F(MotherboardDetailsWindowTest, ChangingThePortPutsBothListsBackOnTheirLastItem) {
    TFormZakladniDeskaDetaily& w = open();
    // Picks a different AGP item. After switching the port away and back, the list shows "AGP8x"
    // again.
    control<QComboBox>(w, "CBAGP")->setCurrentIndex(1);
    control<QRadioButton>(w, "RBINT")->click();
    EXPECT_FALSE(control<QComboBox>(w, "CBAGP")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(w, "CBPCI")->isEnabled());
    control<QRadioButton>(w, "RBAGP")->click();
    EXPECT_EQ(control<QComboBox>(w, "CBAGP")->currentText(), "AGP8x");
    EXPECT_TRUE(control<QComboBox>(w, "CBAGP")->isEnabled());
}

TEST_F(MotherboardDetailsWindowTest, IntegratedPortDisablesBothListsOnReopening) {
    // A stored integrated port with non-default texts in both lists.
    writeFileBytes(ownerFile(kFile), "[AGP]\r\nChecked=0\r\n[PCIG]\r\nChecked=0\r\n[INT]\r\nChecked=1\r\n"
                                     "[AGPText]\r\nText=AGP4x\r\n[PCIText]\r\nText=PCI\r\n");
    TFormZakladniDeskaDetaily& w = open();
    EXPECT_TRUE(control<QRadioButton>(w, "RBINT")->isChecked());
    EXPECT_FALSE(control<QComboBox>(w, "CBAGP")->isEnabled());
    EXPECT_FALSE(control<QComboBox>(w, "CBPCI")->isEnabled());
    // The stored texts win over the selections of the port's handler.
    EXPECT_EQ(control<QComboBox>(w, "CBAGP")->currentText(), "AGP4x");
    EXPECT_EQ(control<QComboBox>(w, "CBPCI")->currentText(), "PCI");
}

// Stored values that are not what the controls can hold.
struct OddValueCase {
    // Used as the suffix of the generated test name.
    const char* name;
    const char* file;
    const char* agpText; // shown and stored again
    const char* pciText;
    // The IDE count that is expected both shown and stored.
    int ide;
};

// A lowercase AGP text or an unknown PCI text matches no item and shows as empty. An IDE count of
// 7 is shown as 4, -3 as 0, and a non-number keeps the default 2. A file that has no PCIText
// section shows an empty PCI text, unlike the "PCI-E x16" of first opening.
const OddValueCase kOddValues[] = {
    {"agpTextInOtherCase", "[AGPText]\r\nText=agp8x\r\n[PCIText]\r\nText=PCI\r\n", "", "PCI", 2},
    {"pciTextUnknown", "[AGPText]\r\nText=AGP2x\r\n[PCIText]\r\nText=PCI-E x1\r\n", "AGP2x", "", 2},
    {"countAboveItsMaximum", "[IDE]\r\nNumber=7\r\n", "AGP8x", "", 4},
    {"countBelowZero", "[IDE]\r\nNumber=-3\r\n", "AGP8x", "", 0},
    {"countNoNumber", "[IDE]\r\nNumber=many\r\n", "AGP8x", "", 2},
};

class OddValueTest : public MotherboardDetailsWindowTest,
                     public ::testing::WithParamInterface<OddValueCase> {};

TEST_P(OddValueTest, ShowsWhatTheControlsCanHoldAndStoresThat) {
    const OddValueCase& c = GetParam();
    writeFileBytes(ownerFile(kFile), c.file);
    TFormZakladniDeskaDetaily& w = open();
    EXPECT_EQ(control<QComboBox>(w, "CBAGP")->currentText(), QLatin1String(c.agpText));
    // An AGP text that matches no item leaves the list with no items. Otherwise the list holds
    // three.
    EXPECT_EQ(control<QComboBox>(w, "CBAGP")->count(), QString(c.agpText).isEmpty() ? 0 : 3);
    EXPECT_EQ(control<QComboBox>(w, "CBPCI")->currentText(), QLatin1String(c.pciText));
    EXPECT_EQ(control<QSpinBox>(w, "SpinEditIDE")->value(), c.ide);
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_EQ(storedText("AGPText"), QLatin1String(c.agpText));
    EXPECT_EQ(storedText("PCIText"), QLatin1String(c.pciText));
    EXPECT_EQ(storedNumber("IDE"), c.ide);
}

// The case name becomes the test name, so names must contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Values, OddValueTest, ::testing::ValuesIn(kOddValues),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotherboardDetailsWindowTest, MissingSectionsReadAsTheirDefaults) {
    // Only the AGP port is stored off: PCIG and INT read as 1, the later wins.
    writeFileBytes(ownerFile(kFile),
                   "[AGP]\r\nChecked=0\r\n[USB]\r\nNumber=3\r\n[Mini ATX]\r\nChecked=1\r\n");
    TFormZakladniDeskaDetaily& w = open();
    EXPECT_TRUE(control<QRadioButton>(w, "RBINT")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(w, "RBMiniATX")->isChecked());
    EXPECT_FALSE(control<QRadioButton>(w, "RBMicroATX")->isChecked());
    // Missing feature sections read as checked for SLI, Crossfire, SPDIF, Dual BIOS, Audio and
    // LAN. This is more than the first-opening defaults, which check only Audio and LAN.
    EXPECT_EQ(checkedFeatures(w), "SLI Crossfire SPDIF Dual BIOS Audio LAN");
    // Only USB differs from the first-opening counts, taking the stored 3 instead of 6.
    EXPECT_EQ(countValues(w), (QList<int>{0, 0, 0, 0, 2, 1, 4, 3, 1, 1, 1}));
}

TEST_F(MotherboardDetailsWindowTest, OkKeepsOtherContentOfTheFile) {
    writeFileBytes(ownerFile(kFile), "; kept\r\n[IDE]\r\nNumber=3\r\n[Extra]\r\nKey=v\r\n");
    TFormZakladniDeskaDetaily& w = open();
    control<QSpinBox>(w, "SpinEditIDE")->setValue(1);
    control<QPushButton>(w, "BtnOK")->click();
    const QByteArray bytes = readFileBytes(ownerFile(kFile));
    // The missing port sections read as 1 each, so INT wins and AGP is stored off.
    const QByteArray start = "; kept\r\n[IDE]\r\nNumber=1\r\n[Extra]\r\nKey=v\r\n[AGP]\r\nChecked=0\r\n";
    // Only the start is compared. The leading comment, the IDE value now changed to 1 and the
    // Extra section keep their places, and the window's own sections follow after them.
    EXPECT_EQ(bytes.left(start.size()), start);
    // 31 is the 30 sections the window writes (IDE already existed) plus Extra. The comment line
    // is not a section.
    EXPECT_EQ(stored().sectionNames().size(), 31);
}

TEST_F(MotherboardDetailsWindowTest, ZavritAndEscapeCloseWithoutStoring) {
    setBoldState(control<QPushButton>(main(), "BtnZakladniDeskaDetaily"), true);
    // ScrollBarAsNeeded is set so that a redraw, which sets it to always on, would show at the
    // end.
    control<MemoText>(main(), "MemoAdresaFirmy")->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    TFormZakladniDeskaDetaily& w = open();
    control<QRadioButton>(w, "RBPCI")->click();
    control<QPushButton>(w, "BtnZavrit")->click();
    EXPECT_TRUE(w.isHidden());
    TFormZakladniDeskaDetaily& again = open();
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_TRUE(again.isHidden());
    // Neither way of closing creates the data folder.
    EXPECT_FALSE(QDir(Folders::dataFolder()).exists());
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnZakladniDeskaDetaily")));
    EXPECT_EQ(control<MemoText>(main(), "MemoAdresaFirmy")->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded)
        << "not redrawn";
}

TEST_F(MotherboardDetailsWindowTest, OkRedrawsTheAddressMemo) {
    control<MemoText>(main(), "MemoAdresaFirmy")->setPlainText("Street 1");
    control<MemoText>(main(), "MemoAdresaFirmy")->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    control<QPushButton>(open(), "BtnOK")->click();
    // OK switches the address memo's scroll bar policy to always on and keeps its text.
    EXPECT_EQ(control<MemoText>(main(), "MemoAdresaFirmy")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(control<MemoText>(main(), "MemoAdresaFirmy")->toPlainText(), "Street 1");
}

TEST_F(MotherboardDetailsWindowTest, EnterPressesOk) {
    TFormZakladniDeskaDetaily& w = open();
    // Activating the window lets the spin box actually take focus before the key is sent.
    w.activateWindow();
    control<QSpinBox>(w, "SpinEditUSB")->setFocus();
    // Return pressed in a spin box must reach OK, which hides the window and writes the file.
    QTest::keyClick(control<QSpinBox>(w, "SpinEditUSB"), Qt::Key_Return);
    EXPECT_TRUE(w.isHidden());
    EXPECT_TRUE(QFile::exists(ownerFile(kFile)));
}

TEST_F(MotherboardDetailsWindowTest, ReadOnlyDisablesEveryInputAndHasNoOk) {
    writeFileBytes(ownerFile(kFile), "[IDE]\r\nNumber=3\r\n");
    setOwner("Jan", false);
    // A snapshot of everything under the data base is taken before opening and compared after
    // closing, to show that viewing changes nothing on disk.
    const auto before = snapshotTree(TestEnv::dataBase());
    TFormZakladniDeskaDetaily& w = open();
    // Stored values are still loaded in view mode.
    EXPECT_EQ(control<QSpinBox>(w, "SpinEditIDE")->value(), 3);
    QStringList enabled;
    for (QWidget* input : inputs(w))
        if (input->isEnabled())
            enabled.append(input->objectName());
    EXPECT_TRUE(enabled.isEmpty()) << enabled.join(' ').toStdString();
    EXPECT_TRUE(control<QPushButton>(w, "BtnOK")->isHidden());
    // In edit mode the same button has a tooltip, as the next test checks.
    EXPECT_TRUE(control<QPushButton>(w, "BtnZavrit")->toolTip().isEmpty()) << "its hint is off";
    EXPECT_EQ(control<QPushButton>(w, "BtnZavrit")->text(), "Zavřít");
    control<QPushButton>(w, "BtnZavrit")->click();
    EXPECT_EQ(snapshotTree(TestEnv::dataBase()), before);
}

TEST_F(MotherboardDetailsWindowTest, EditingEnablesTheInputsButKeepsThePortsLists) {
    TFormZakladniDeskaDetaily& w = open();
    for (QWidget* input : inputs(w)) {
        // The PCI list stays disabled because the default port is AGP.
        if (input != control<QComboBox>(w, "CBPCI")) {
            EXPECT_TRUE(input->isEnabled()) << input->objectName().toStdString();
        }
    }
    EXPECT_FALSE(control<QComboBox>(w, "CBPCI")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w, "BtnOK")->isHidden());
    EXPECT_FALSE(control<QPushButton>(w, "BtnZavrit")->toolTip().isEmpty());
}

struct HeadingCase {
    Language language;
    const char* heading;
    const char* close;
};

TEST_F(MotherboardDetailsWindowTest, HeadingKeyDependsOnTheLanguageFile) {
    const HeadingCase cases[] = {
        {Language::Czech,
         "Níže vložte detailní informace o základní desce. Tyto informace jsou pro Vaši potřebu a nebudou "
         "exportovány.",
         "Zavřít"},
        {Language::English,
         "Enter detailed information about the motherboard below. This information is for your own use and "
         "will not be exported.",
         "Close"},
    };
    for (const HeadingCase& c : cases) {
        // The language is set before open() so the new window picks it up.
        setCurrentLanguage(c.language);
        TFormZakladniDeskaDetaily& w = open();
        EXPECT_EQ(control<QLabel>(w, "Label1")->text(), QString::fromUtf8(c.heading));
        EXPECT_EQ(control<QPushButton>(w, "BtnZavrit")->text(), QString::fromUtf8(c.close));
        // The port labels and the OK caption are the same in both languages.
        EXPECT_EQ(control<QRadioButton>(w, "RBAGP")->text(), "AGP:") << "never translated";
        EXPECT_EQ(control<QPushButton>(w, "BtnOK")->text(), "OK");
    }
    // The English file's Title1, if it had one, is not the heading's key.
    writeFileBytes(TestEnv::programFolder() + "/English.ini",
                   "[FormZakladniDeskaDetaily]\r\nTitle1=wrong\r\nTitle=right\r\n");
    setCurrentLanguage(Language::English);
    EXPECT_EQ(control<QLabel>(open(), "Label1")->text(), "right");
}

// On a full disk OK reports the failure, the window stays open and the
// stored file keeps every byte.
TEST_F(MotherboardDetailsWindowTest, FailedWriteKeepsTheWindowOpenAndTheFile) {
    writeFileBytes(ownerFile(kFile), kFirstOkFile);
    setBoldState(control<QPushButton>(main(), "BtnZakladniDeskaDetaily"), false);
    TFormZakladniDeskaDetaily& w = open();
    control<QSpinBox>(w, "SpinEditUSB")->setValue(8);
    // The answer is queued before the click so that the critical message box returns.
    messages().answer(QMessageBox::Ok);
    {
        // Caps file size for this scope. The full file is longer than 64 bytes, so the write fails
        // with EFBIG, and the limit ends before the checks run.
        FileSizeLimit fullDisk(64);
        control<QPushButton>(w, "BtnOK")->click();
    }
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
    // The size limit's EFBIG, told as the write's cause.
    EXPECT_EQ(messages().shown().at(0).text, FileMessages::notWritten(ownerFile(kFile), EFBIG).message());
    EXPECT_FALSE(w.isHidden());
    // The button stays unbolded because nothing was stored.
    EXPECT_FALSE(isBold(control<QPushButton>(main(), "BtnZakladniDeskaDetaily")));
    EXPECT_EQ(readFileBytes(ownerFile(kFile)), kFirstOkFile);
    // Only the owner's file is in the folder, hidden files included, so no temporary or partial
    // file is left behind.
    EXPECT_EQ(QDir(TestEnv::dataFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Jan" + kFile});
}

// A file that is there but cannot be read (a read error, a folder in its
// place) reads as defaults, which OK would store over the real values:
// the window says so and opens with every input disabled and no OK.
TEST_F(MotherboardDetailsWindowTest, UnreadableFileOpensWithChangesDisabled) {
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder" : "read error");
        // Clears the previous round's file or folder so each round starts from nothing.
        QDir(TestEnv::dataFolder()).removeRecursively();
        if (folder)
            blockWithFolder(kFile);
        else
            storeUnreadable(kFile);
        // Answers the notice shown while the window opens.
        messages().answer(QMessageBox::Ok);
        TFormZakladniDeskaDetaily& w = open();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown().at(0).icon, QMessageBox::Critical);
        EXPECT_EQ(messages().shown().at(0).text, FileMessages::notReadViewOnly(ownerFile(kFile)).message());
        for (const QWidget* input : inputs(w))
            EXPECT_FALSE(input->isEnabled()) << input->objectName();
        EXPECT_TRUE(control<QPushButton>(w, "BtnOK")->isHidden());
        // The handler itself refuses, not only the hidden button.
        runHandler(w, "BtnOKClick");
        EXPECT_EQ(messages().shown().size(), 1);
        // The blocking folder or the unreadable link is still in place after the refused OK.
        EXPECT_EQ(QFileInfo(ownerFile(kFile)).isDir(), folder);
        EXPECT_EQ(QFileInfo(ownerFile(kFile)).isSymLink(), !folder);
        // Clears the recorded messages so the next round counts from zero.
        messages().clearShown();
    }
}

TEST_F(MotherboardDetailsWindowTest, UnusableOwnerNameTouchesNoFile) {
    setOwner("..", true);
    // The first answer is for the message shown on opening, and the second below is for the one
    // shown on OK.
    messages().answer(QMessageBox::Ok);
    TFormZakladniDeskaDetaily& w = open();
    EXPECT_TRUE(control<QRadioButton>(w, "RBAGP")->isChecked()) << "the first-opening state";
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w, "BtnOK")->click();
    EXPECT_EQ(messages().shown().size(), 2);
    EXPECT_FALSE(w.isHidden());
    // With the owner "..", nothing at all is written under the data base.
    EXPECT_TRUE(snapshotTree(TestEnv::dataBase()).isEmpty());
}

TEST_F(MotherboardDetailsWindowTest, MainWindowButtonOpensTheWindowModally) {
    setBoldState(control<QPushButton>(main(), "BtnZakladniDeskaDetaily"), false);
    // Runs when the window is shown modally. It clicks OK so that the modal call returns.
    whenModalShown([](QWidget* modal) {
        auto* w = qobject_cast<TFormZakladniDeskaDetaily*>(modal);
        ASSERT_NE(w, nullptr);
        control<QPushButton>(*w, "BtnOK")->click();
    });
    control<QPushButton>(main(), "BtnZakladniDeskaDetaily")->click();
    EXPECT_TRUE(isBold(control<QPushButton>(main(), "BtnZakladniDeskaDetaily")));
    // No child window of this type remains once the modal window closes.
    EXPECT_TRUE(main().findChildren<TFormZakladniDeskaDetaily*>().isEmpty()) << "freed after closing";
}

} // namespace
