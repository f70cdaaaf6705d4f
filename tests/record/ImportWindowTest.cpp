// The import command on the main window in the add-new-owner mode: the
// file read whole, then its values applied to the window's own controls.
#include "MainWindowFixture.h"
#include "common/Clock.h"
#include "record/import/HardwareListImporter.h"
#include "support/Controls.h"
#include "support/import/ImportFixture.h"
#include "widgets/Memo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ImportFixture::detFile;

// The add mode shows this day in the build-date picker.
const QDate kToday(2024, 5, 1);

// The clock is fixed before newOwner, so the add mode starts with kToday in the build-date picker.
// Tests compare with it when a file gives no usable date.
class ImportWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Clock::setFixed(QDateTime(kToday, QTime(9, 0)));
        newOwner();
    }

    // Writes the bytes under the test home folder and returns the full path, ready to be given to
    // the file dialog.
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = TestEnv::home() + QLatin1Char('/') + name;
        writeFileBytes(path, bytes);
        return path;
    }
    // The command on the window, with the given message texts.
    bool run(const QHash<QString, QString>& texts = {}) {
        // The importer reads the file and passes what it parsed to the callback, which hands it to
        // the window. The returned flag is true only when the import went through, and texts
        // override message texts by key.
        return m_importer.run(
            &w(), [this](const HardwareList::Import& imported) { w().takeImport(imported); }, texts);
    }
    // One run of the command that ends with the closing box.
    void import(const QString& path) {
        // The dialog and message box answers are queued before the run, because the command asks
        // for them while it runs.
        dialogs().answerFile(path);
        messages().answer(QMessageBox::Ok);
        EXPECT_TRUE(run());
    }

    MemoLine* line(const char* name) { return control<MemoLine>(w(), name); }
    bool checked(const char* name) { return control<QAbstractButton>(w(), name)->isChecked(); }
    QDate date() { return control<QDateEdit>(w(), "DatePickerSestaveno")->date(); }
    // The build-date button is visible in the add mode's defaults and hidden once a file supplies
    // a build date.
    bool setDateShown() { return !control<QPushButton>(w(), "BtnNastaveniSestaveni")->isHidden(); }

    // One importer per test, and it is kept across runs: the second import's dialog is offered the
    // file chosen first.
    HardwareListImporter m_importer;
};

struct Expected {
    const char* control;
    const char* text;
};

// The complete file, as the main window shows it afterwards.
const Expected kComplete[] = {
    {"MemoMajitel", "Jan Novák"},
    {"MemoAdresaFirmy", "Novák a syn, s.r.o."},
    {"MemoSP", "SP2"},
    {"MemoOSSerial", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY"},
    {"MemoZakladniDeskaJmeno", "ASUSTeK Computer INC. P5B-Deluxe"},
    {"MemoZakladniDeskaBIOS", "ASUS - 6000814 v1.4"},
    {"MemoGrafikaJmeno", "NVIDIA GeForce 7600 GS"},
    {"MemoGrafikaVerze", "6.14.11.6921"},
    {"MemoCDDVD1Jmeno", "PLEXTOR DVDR PX-760A"},
    {"MemoCDDVD1FW", "1.07"},
    {"MemoCDDVD2Jmeno", "LITE-ON DVD SOHD-16P9S"},
    {"MemoCDDVD2FW", "FS0C"},
    {"Memo1Harddisk", "250GB, WDC WD2500KS-00MJB0"},
    {"CBKonektor1Harddisk", "IDE"},
    {"Memo2Harddisk", "80GB, ST380011A"},
    {"CBKonektor2Harddisk", "SCSI"},
    {"Memo3Harddisk", "4009754624 bytes, USB Flash Disk"},
    {"CBKonektor3Harddisk", "USB"},
    {"Memo4Harddisk", "500GB, SAMSUNG HD501LJ"},
    {"CBKonektor4Harddisk", "-----------"},
    {"CBCPU", "Intel"},
    {"MemoCPUFrekvence", "2.400"},
    {"MemoCPUTyp", "Intel(R) Core(TM)2 CPU 6600 @ 2.40GHz"},
    {"MemoNazevPocitace", "UCTARNA-PC"},
    {"MemoDomena", ""},
    {"MemoSkupina", "KANCELAR"},
    {"MemoSitovaKarta", "Marvell Yukon 88E8056 PCI-E Gigabit Ethernet Controller"},
    {"MemoMAC", "00-1A-92-3B-4C-5D"},
    {"MemoIPAdresa", "192.168.1.20"},
    {"MemoMaska", "255.255.255.0"},
    {"Memo1Pamet", "1GB"},
    {"Memo2Pamet", "1GB"},
    {"Memo3Pamet", "512MB"},
    {"Memo4Pamet", "512MB"},
    {"MemoMonitor", "Plug and Play Monitor"},
    {"MemoTiskarna", "HP LaserJet 1020"},
};

// Every control in kComplete is compared through shown(), which covers line fields and choice
// lists alike. The fourth disk's connector is expected on the placeholder item.
TEST_F(ImportWindowTest, CompleteFileFillsEveryControl) {
    import(file(QStringLiteral("HWList_Jan Novak.det"), detFile(ImportFixture::complete())));
    for (const Expected& e : kComplete)
        EXPECT_EQ(shown(QString::fromLatin1(e.control)), QString::fromUtf8(e.text)) << e.control;
    EXPECT_TRUE(checked("CBDualCore"));
    EXPECT_FALSE(checked("CBDHCP"));
    EXPECT_TRUE(line("MemoIPAdresa")->isEnabled());
    EXPECT_TRUE(checked("RBSkupina"));
    EXPECT_FALSE(line("MemoDomena")->isEnabled());
    EXPECT_EQ(date(), QDate(2007, 3, 15));
    EXPECT_FALSE(setDateShown());

    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown()[0];
    EXPECT_EQ(box.title, QStringLiteral("Import byl dokončen"));
    EXPECT_EQ(box.icon, QMessageBox::Information);
    // The message text breaks its lines with lone CR characters.
    EXPECT_EQ(box.text,
              QStringLiteral("Položky byly importovány.\rNezapomeňte zvolit typ operačního systému, typ "
                             "počítače a jméno a verzi ovladačů čipové sady.\r\rPo nastavení a vyplnění "
                             "všech potřebných údajů stiskněte tlačítko \"Přidat\"."));
}

// A DHCP value added to a file that also has an address and mask still leaves both fields empty
// and disabled.
TEST_F(ImportWindowTest, DhcpClearsAndDisablesTheAddresses) {
    ImportFixture::Values values = ImportFixture::complete();
    values.append(std::pair<QString, QString>("Address Assign", "DHCP"));
    import(file(QStringLiteral("dhcp.det"), detFile(values)));
    EXPECT_TRUE(checked("CBDHCP"));
    for (const char* name : {"MemoIPAdresa", "MemoMaska"}) {
        EXPECT_EQ(line(name)->text(), QString()) << name;
        EXPECT_FALSE(line(name)->isEnabled()) << name;
    }
}

// With both a domain and a workgroup, the domain radio button wins. The workgroup text is kept,
// but its field is disabled.
TEST_F(ImportWindowTest, DomainWithGroupKeepsTheGroupTextInItsDisabledField) {
    ImportFixture::Values values = ImportFixture::complete();
    values.append(std::pair<QString, QString>("Domain", "FIRMA.LOCAL"));
    import(file(QStringLiteral("domain.det"), detFile(values)));
    EXPECT_TRUE(checked("RBDomena"));
    EXPECT_FALSE(checked("RBSkupina"));
    EXPECT_EQ(line("MemoDomena")->text(), QStringLiteral("FIRMA.LOCAL"));
    EXPECT_TRUE(line("MemoDomena")->isEnabled());
    EXPECT_EQ(line("MemoSkupina")->text(), QStringLiteral("KANCELAR"));
    EXPECT_FALSE(line("MemoSkupina")->isEnabled());
}

// 300 characters, well past the field's width, must arrive intact, as must the longer service pack
// and MAC values.
TEST_F(ImportWindowTest, LongValuesAreKeptWhole) {
    ImportFixture::Values values = {{"Service Pack", "Service Pack 3 (build 5512)"},
                                    {"MAC Address", "00-1A-92-3B-4C-5D-6E-7F"},
                                    {"Owner`s Name", QString(300, QLatin1Char('x'))}};
    import(file(QStringLiteral("long.det"), detFile(values)));
    EXPECT_EQ(line("MemoSP")->text(), QStringLiteral("Service Pack 3 (build 5512)"));
    EXPECT_EQ(line("MemoMAC")->text(), QStringLiteral("00-1A-92-3B-4C-5D-6E-7F"));
    EXPECT_EQ(line("MemoMajitel")->text().size(), 300);
    // A name longer than its field shows its start, where it is read from.
    EXPECT_EQ(line("MemoMajitel")->cursorPosition(), 0);
}

// The second file names only three values. Texts it leaves out become empty (the printer), while
// the second disk's connector and the build date keep what the first file set. The dual-core box
// is cleared.
TEST_F(ImportWindowTest, SecondImportReplacesTextsAndKeepsWhatItDoesNotName) {
    import(file(QStringLiteral("first.det"), detFile(ImportFixture::complete())));
    import(file(QStringLiteral("second.det"), detFile({{"Owner`s Name", "Eva"},
                                                       {"1st Hard Drive", "40GB, X"},
                                                       { "CPU",
                                                         "AMD" }})));
    EXPECT_EQ(shown(QStringLiteral("MemoMajitel")), QStringLiteral("Eva"));
    EXPECT_EQ(shown(QStringLiteral("Memo1Harddisk")), QStringLiteral("40GB, X"));
    EXPECT_EQ(shown(QStringLiteral("MemoTiskarna")), QString());
    EXPECT_EQ(shown(QStringLiteral("CBKonektor2Harddisk")), QStringLiteral("SCSI"));
    EXPECT_EQ(shown(QStringLiteral("CBCPU")), QStringLiteral("AMD"));
    EXPECT_FALSE(checked("CBDualCore"));
    EXPECT_EQ(date(), QDate(2007, 3, 15));
    EXPECT_FALSE(setDateShown());
    // The dialog offers the file chosen last.
    ASSERT_EQ(dialogs().fileRequests().size(), 2);
    EXPECT_EQ(dialogs().fileRequests()[1].selectedFile, TestEnv::home() + QStringLiteral("/first.det"));
}

TEST_F(ImportWindowTest, InvalidBuildDateLeavesTheDateAndImportsTheRest) {
    ImportFixture::Values values = ImportFixture::complete();
    // The fourth value of complete() is the build date. ".." cannot be read as one, so the picker
    // keeps kToday and the button stays visible.
    values[3].second = QStringLiteral("..");
    import(file(QStringLiteral("nodate.det"), detFile(values)));
    EXPECT_EQ(date(), kToday);
    EXPECT_TRUE(setDateShown());
    EXPECT_EQ(shown(QStringLiteral("MemoTiskarna")), QStringLiteral("HP LaserJet 1020"));
}

TEST_F(ImportWindowTest, DialogTitleAndFilter) {
    import(file(QStringLiteral("a.det"), detFile({})));
    ASSERT_EQ(dialogs().fileRequests().size(), 1);
    EXPECT_EQ(dialogs().fileRequests()[0].title, QStringLiteral("Importovat detekovaná data"));
    EXPECT_EQ(dialogs().fileRequests()[0].filter, QStringLiteral("Soubor aplikace Tessaro Detect (*.det)"));
}

// An empty answer is the cancelled dialog: run returns false, the typed text stays and no message
// is shown.
TEST_F(ImportWindowTest, CancelledDialogChangesNothing) {
    line("MemoMajitel")->setText(QStringLiteral("typed"));
    dialogs().answerFile(QString());
    EXPECT_FALSE(run());
    EXPECT_EQ(line("MemoMajitel")->text(), QStringLiteral("typed"));
    EXPECT_TRUE(messages().shown().isEmpty());
}

// A file with a different tag, an empty file and random bytes are each refused. The English texts
// replace the refusal box's title and text by key.
TEST_F(ImportWindowTest, OtherFormatIsRefusedWithNothingChanged) {
    const QHash<QString, QString> english = {{"BadVersion", "The versions do not match."},
                                             {"BadVersionTitle", "Version mismatch"}};
    const QByteArray refused[] = {detFile(ImportFixture::complete(), "35429928"), QByteArray(),
                                  QByteArray("\x00\xFF\x13garbage", 10)};
    for (const QByteArray& bytes : refused) {
        messages().clearShown();
        // A fresh window for each case, so the add mode's defaults (DHCP on, date button shown)
        // can be checked as unchanged.
        newOwner();
        line("MemoMajitel")->setText(QStringLiteral("typed"));
        dialogs().answerFile(file(QStringLiteral("bad.det"), bytes));
        messages().answer(QMessageBox::Ok);
        EXPECT_FALSE(run(english));
        EXPECT_EQ(line("MemoMajitel")->text(), QStringLiteral("typed"));
        EXPECT_TRUE(checked("CBDHCP"));
        EXPECT_TRUE(setDateShown());
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].title, QStringLiteral("Version mismatch"));
        EXPECT_EQ(messages().shown()[0].text, QStringLiteral("The versions do not match."));
        EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
    }
}

// A file too large for a hardware list, or a folder in its place, cannot be
// read: the unreadable-file message names it (the folder said to be one),
// and nothing changes.
TEST_F(ImportWindowTest, UnreadableFileIsRefusedWithNothingChanged) {
    QByteArray oversized = detFile(ImportFixture::complete());
    // maxFileSize bytes of padding added to a complete file put it surely over the limit, whatever
    // the rest adds.
    oversized += "[Padding]\r\n" + QByteArray(HardwareList::maxFileSize, 'x') + "\r\n";
    const struct {
        QString path;
        QString cause;
    } cases[] = {{file(QStringLiteral("big.det"), oversized), QString()},
                 {TestEnv::home(), QStringLiteral(" Důvod: na místě souboru je složka.")}};
    for (const auto& [path, cause] : cases) {
        SCOPED_TRACE(path.toStdString());
        messages().clearShown();
        newOwner();
        line("MemoMajitel")->setText(QStringLiteral("typed"));
        dialogs().answerFile(path);
        messages().answer(QMessageBox::Ok);
        EXPECT_FALSE(run());
        EXPECT_EQ(line("MemoMajitel")->text(), QStringLiteral("typed"));
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text,
                  QStringLiteral("Soubor \"%1\" nelze přečíst.").arg(path) + cause);
        EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
    }
}

// A name that does not exist gets the same refusal title as a wrong format, here in the default
// texts since none are passed.
TEST_F(ImportWindowTest, MissingFileIsRefused) {
    dialogs().answerFile(TestEnv::home() + QStringLiteral("/typed-name.det"));
    messages().answer(QMessageBox::Ok);
    EXPECT_FALSE(run());
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].title, QStringLiteral("Nesouhlasí verze"));
}

// The fixture's rows give the section and control of each value, so a failure names both. Its DHCP
// entry leaves the address field disabled.
TEST_F(ImportWindowTest, GoldenFixtureFillsEveryControl) {
    import(TestEnv::fixture(QStringLiteral("hwlist/HWList_Jan Novak.det")));
    for (const ImportFixture::GoldenRow& row : ImportFixture::golden())
        EXPECT_EQ(shown(QString::fromLatin1(row.control)), QString::fromUtf8(row.text))
            << row.section << " -> " << row.control;
    EXPECT_EQ(date(), QDate(2007, 3, 15));
    EXPECT_FALSE(setDateShown());
    EXPECT_TRUE(checked("CBDualCore"));
    EXPECT_TRUE(checked("RBSkupina"));
    EXPECT_TRUE(checked("CBDHCP"));
    EXPECT_FALSE(line("MemoIPAdresa")->isEnabled());
}

// A window the main window owns may hold controls of the same names; the
// import writes only to the main window's own.
TEST_F(ImportWindowTest, WritesOnlyToTheWindowsOwnControls) {
    // The dialog is a child of the main window, so a name search from the window would reach its
    // MemoSP as well. It is deleted at the end.
    auto* owned = new QDialog(&w());
    auto* foreign = new MemoLine(owned);
    foreign->setObjectName(QStringLiteral("MemoSP"));
    import(file(QStringLiteral("sp.det"), detFile({{ "Service Pack", "SP3" }})));
    EXPECT_EQ(shown(QStringLiteral("MemoSP")), QStringLiteral("SP3"));
    EXPECT_EQ(foreign->text(), QString());
    delete owned;
}

} // namespace
