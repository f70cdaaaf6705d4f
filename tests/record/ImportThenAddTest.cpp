// A hardware list imported through the menu and then stored by Add.
#include "MainWindowFixture.h"
#include "support/Controls.h"
#include "support/import/ImportFixture.h"
#include "widgets/Memo.h"

#include <QAction>
#include <QPushButton>

namespace {

class ImportThenAddTest : public MainWindowTest {
protected:
    // One import through the menu item, ending with the closing box.
    void import(const QString& path) {
        dialogs().answerFile(path);
        messages().answer(QMessageBox::Ok);
        control<QAction>(w(), "Importovatdetekovandata1")->trigger();
    }
};

struct StoredFile {
    const char* suffix;
    const char* bytes;
};

// What Add stores for the golden hardware list in the add mode's defaults:
// the imported texts, the chosen connectors, the build date, the dual-core
// flag and workgroup, and the operating system, computer type and maker
// the add mode preselects. Nothing for the fields the list left empty.
const StoredFile kStored[] = {
    {"_Firma.ext", "Novák Stavby s.r.o."},
    {"_Sestaveno.ext", "15.3.2007\r\n"},
    {"_OS.ext", "Windows XP Professional\r\n"},
    {"_SP.ext", "SP2"},
    {"_SerioveCisloOS.ext", "KQ7TW-M2HP3-9XCRJ-GV4D8-YT6BH"},
    {"_TypPC.ext", "Desktop/Tower\r\n"},
    {"_ZDJmeno.ext", "ASUSTeK Computer INC. P5K"},
    {"_ZDBIOS.ext", "0902 v2.5"},
    {"_GrafikaJmeno.ext", "NVIDIA GeForce 8600 GT"},
    {"_GrafikaVerze.ext", "6.14.11.6921"},
    {"_CDDVD1Jmeno.ext", "HL-DT-ST DVDRAM GSA-H62N ATA Device"},
    {"_CDDVD2Jmeno.ext", "TSSTcorp CDDVDW SH-S203N ATA Device"},
    {"_CDDVD1FW.ext", "CL00"},
    {"_CDDVD2FW.ext", "SB01"},
    {"_SitovaKarta.ext", "Realtek RTL8168/8111 PCI-E Gigabit Ethernet NIC"},
    {"_MAC.ext", "00-1A-92-3C-5D-7E"},
    {"_NazevPocitace.ext", "NOVAK-PC"},
    {"_Skupina.ext", "KANCELAR"},
    {"_CPU.ext", "Intel\r\n"},
    {"_CPUDualCore.ini", "[DualCore]\r\nChecked=1\r\n"},
    {"_CPUFrekvence.ext", "2.666"},
    {"_CPUTyp.ext", "x86 Family 6 Model 15 Stepping 11"},
    {"_1Harddisk.ext", "250GB, WDC WD2500AAKS-00VSA0"},
    {"_1HarddiskKonektor.ext", "IDE\r\n"},
    {"_2Harddisk.ext", "500GB, WD 5000AAV External USB Device"},
    {"_2HarddiskKonektor.ext", "USB\r\n"},
    {"_1Pamet.ext", "1GB"},
    {"_2Pamet.ext", "1GB"},
    {"_Monitor.ext", "Samsung SyncMaster 931BF"},
    {"_Tiskarna.ext", "HP LaserJet 1020"},
};

TEST_F(ImportThenAddTest, AddStoresWhatTheImportFilledIn) {
    newOwner();
    import(TestEnv::fixture(QStringLiteral("hwlist/HWList_Jan Novak.det")));
    control<QPushButton>(w(), "BtnPridat")->click();

    const QString owner = QStringLiteral("Jan Novák");
    EXPECT_EQ(readFileBytes(TestEnv::documentsFolder() + owner + "_Majitel.maj"), owner.toUtf8());
    QMap<QString, QByteArray> expected;
    for (const StoredFile& file : kStored)
        expected.insert(owner + QString::fromLatin1(file.suffix), QByteArray(file.bytes));
    const QMap<QString, QByteArray> written = snapshotTree(TestEnv::dataFolder());
    EXPECT_EQ(written.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(written.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(control<MemoLine>(w(), "MemoMajitel")->text().isEmpty()) << "ready for the next owner";
}

// A list may name an owner that cannot start a file name: it is imported as
// it stands, and Add refuses it with every imported value kept.
TEST_F(ImportThenAddTest, UnusableImportedNameIsRefusedByAddWithTheInputsKept) {
    newOwner();
    ImportFixture::Values values = ImportFixture::complete();
    values[0].second = QStringLiteral("../Jan");
    const QString path = TestEnv::home() + QStringLiteral("/unusable.det");
    writeFileBytes(path, ImportFixture::detFile(values));
    import(path);
    ASSERT_EQ(control<MemoLine>(w(), "MemoMajitel")->text(), QStringLiteral("../Jan"));

    const QMap<QString, QByteArray> before = snapshotTree(TestEnv::root());
    messages().clearShown();
    messages().answer(QMessageBox::Ok);
    control<QPushButton>(w(), "BtnPridat")->click();
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(snapshotTree(TestEnv::root()), before) << "nothing written";
    EXPECT_EQ(control<MemoLine>(w(), "MemoMajitel")->text(), QStringLiteral("../Jan"));
    EXPECT_EQ(control<MemoLine>(w(), "MemoSP")->text(), QStringLiteral("SP2"));
    EXPECT_EQ(control<MemoLine>(w(), "Memo1Harddisk")->text(), QStringLiteral("250GB, WDC WD2500KS-00MJB0"));
    EXPECT_FALSE(control<QPushButton>(w(), "BtnPridat")->isHidden());
}

} // namespace
