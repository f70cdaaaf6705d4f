#include "core/HardwareList.h"
#include "record/import/HardwareListImporter.h"
#include "record/import/WidgetImportTarget.h"
#include "support/TestEnvironment.h"
#include "support/import/ImportFixture.h"
#include "widgets/Memo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>

namespace {

using ImportFixture::detFile;

// The controls of the main window the import writes to, in the add-new-owner
// state, with the DHCP and domain/workgroup click behaviour of the window.
class AddModeWindow : public QWidget {
public:
    AddModeWindow() {
        const QStringList severalLines = {"MemoAdresaFirmy", "Memo4Harddisk", "MemoMonitor", "MemoTiskarna"};
        const QHash<QString, int> limits = {
            {"MemoSP", 4}, {"MemoOSSerial", 29}, {"MemoMAC", 17}, {"MemoIPAdresa", 15}, {"MemoMaska", 15}};
        for (const auto& row : HardwareList::mapping()) {
            if (row.how != HardwareList::How::Text)
                continue;
            const QString name = QString::fromLatin1(row.control);
            if (severalLines.contains(name)) {
                auto* memo = new MemoText(this);
                memo->setObjectName(name);
            } else {
                auto* memo = new MemoLine(this);
                memo->setObjectName(name);
                memo->setTypingLimit(limits.value(name));
            }
        }
        for (int n = 1; n <= 4; ++n) {
            auto* combo = new QComboBox(this);
            combo->setObjectName(QStringLiteral("CBKonektor%1Harddisk").arg(n));
            combo->addItems({"IDE", "S-ATA", "S-ATA II", "SCSI", "USB", "-----------"});
            combo->setCurrentIndex(5);
        }
        auto* cpu = new QComboBox(this);
        cpu->setObjectName(QStringLiteral("CBCPU"));
        cpu->addItems({"AMD", "Intel"});
        cpu->setCurrentIndex(1);
        auto* dualCore = new QCheckBox(this);
        dualCore->setObjectName(QStringLiteral("CBDualCore"));
        auto* picker = new QDateEdit(QDate(2024, 5, 1), this);
        picker->setObjectName(QStringLiteral("DatePickerSestaveno"));
        auto* setDate = new QPushButton(this);
        setDate->setObjectName(QStringLiteral("BtnNastaveniSestaveni"));

        auto* dhcp = new QCheckBox(this);
        dhcp->setObjectName(QStringLiteral("CBDHCP"));
        connect(dhcp, &QCheckBox::toggled, this, [this](bool checked) {
            for (MemoLine* memo : {line("MemoIPAdresa"), line("MemoMaska")}) {
                memo->setEnabled(!checked);
                if (checked)
                    memo->clear();
            }
        });
        auto* group = new QRadioButton(this);
        group->setObjectName(QStringLiteral("RBSkupina"));
        auto* domain = new QRadioButton(this);
        domain->setObjectName(QStringLiteral("RBDomena"));
        connect(domain, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                choose(line("MemoDomena"), line("MemoSkupina"));
        });
        connect(group, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                choose(line("MemoSkupina"), line("MemoDomena"));
        });
        // The add mode: DHCP on, workgroup chosen.
        dhcp->setChecked(true);
        group->setChecked(true);
        line("MemoDomena")->setEnabled(false);
    }

    MemoLine* line(const char* name) const { return findChild<MemoLine*>(QString::fromLatin1(name)); }
    QString text(const QString& name) const {
        if (auto* memo = findChild<MemoLine*>(name))
            return memo->text();
        if (auto* memo = findChild<MemoText*>(name))
            return memo->text();
        if (auto* combo = findChild<QComboBox*>(name))
            return combo->currentText();
        return QStringLiteral("<no control>");
    }
    bool checked(const char* name) const {
        return findChild<QAbstractButton*>(QString::fromLatin1(name))->isChecked();
    }
    QDate date() const { return findChild<QDateEdit*>(QStringLiteral("DatePickerSestaveno"))->date(); }
    bool setDateShown() const {
        return !findChild<QPushButton*>(QStringLiteral("BtnNastaveniSestaveni"))->isHidden();
    }

private:
    static void choose(MemoLine* on, MemoLine* off) {
        on->setEnabled(true);
        off->clear();
        off->setEnabled(false);
    }
};

class ImportWindowTest : public TessaroTest {
protected:
    QString file(const QString& name, const QByteArray& bytes) {
        const QString path = TestEnv::home() + QLatin1Char('/') + name;
        writeFileBytes(path, bytes);
        return path;
    }
    // One run of the command that ends with the closing box.
    void import(AddModeWindow& window, const QString& path) {
        dialogs().answerFile(path);
        messages().answer(QMessageBox::Ok);
        WidgetImportTarget target(&window);
        EXPECT_TRUE(m_importer.run(&window, target, {}));
    }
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

TEST_F(ImportWindowTest, CompleteFileFillsEveryControl) {
    AddModeWindow window;
    import(window, file(QStringLiteral("HWList_Jan Novak.det"), detFile(ImportFixture::complete())));
    for (const Expected& e : kComplete)
        EXPECT_EQ(window.text(QString::fromLatin1(e.control)), QString::fromUtf8(e.text)) << e.control;
    EXPECT_TRUE(window.checked("CBDualCore"));
    EXPECT_FALSE(window.checked("CBDHCP"));
    EXPECT_TRUE(window.line("MemoIPAdresa")->isEnabled());
    EXPECT_TRUE(window.checked("RBSkupina"));
    EXPECT_FALSE(window.line("MemoDomena")->isEnabled());
    EXPECT_EQ(window.date(), QDate(2007, 3, 15));
    EXPECT_FALSE(window.setDateShown());

    ASSERT_EQ(messages().shown().size(), 1);
    const MessageRequest& box = messages().shown()[0];
    EXPECT_EQ(box.title, QStringLiteral("Import byl dokončen"));
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_EQ(box.text,
              QStringLiteral("Položky byly importovány.\rNezapomeňte zvolit typ operačního systému, typ "
                             "počítače a jméno a verzi ovladačů čipové sady.\r\rPo nastavení a vyplnění "
                             "všech potřebných údajů stiskněte tlačítko \"Přidat\"."));
}

TEST_F(ImportWindowTest, DhcpClearsAndDisablesTheAddresses) {
    AddModeWindow window;
    ImportFixture::Values values = ImportFixture::complete();
    values.append(std::pair<QString, QString>("Address Assign", "DHCP"));
    import(window, file(QStringLiteral("dhcp.det"), detFile(values)));
    EXPECT_TRUE(window.checked("CBDHCP"));
    for (const char* name : {"MemoIPAdresa", "MemoMaska"}) {
        EXPECT_EQ(window.line(name)->text(), QString()) << name;
        EXPECT_FALSE(window.line(name)->isEnabled()) << name;
    }
}

TEST_F(ImportWindowTest, DomainWithGroupKeepsTheGroupTextInItsDisabledField) {
    AddModeWindow window;
    ImportFixture::Values values = ImportFixture::complete();
    values.append(std::pair<QString, QString>("Domain", "FIRMA.LOCAL"));
    import(window, file(QStringLiteral("domain.det"), detFile(values)));
    EXPECT_TRUE(window.checked("RBDomena"));
    EXPECT_FALSE(window.checked("RBSkupina"));
    EXPECT_EQ(window.line("MemoDomena")->text(), QStringLiteral("FIRMA.LOCAL"));
    EXPECT_TRUE(window.line("MemoDomena")->isEnabled());
    EXPECT_EQ(window.line("MemoSkupina")->text(), QStringLiteral("KANCELAR"));
    EXPECT_FALSE(window.line("MemoSkupina")->isEnabled());
}

TEST_F(ImportWindowTest, LongValuesAreKeptWhole) {
    AddModeWindow window;
    ImportFixture::Values values = {{"Service Pack", "Service Pack 3 (build 5512)"},
                                    {"MAC Address", "00-1A-92-3B-4C-5D-6E-7F"},
                                    {"Owner`s Name", QString(300, QLatin1Char('x'))}};
    import(window, file(QStringLiteral("long.det"), detFile(values)));
    EXPECT_EQ(window.line("MemoSP")->text(), QStringLiteral("Service Pack 3 (build 5512)"));
    EXPECT_EQ(window.line("MemoMAC")->text(), QStringLiteral("00-1A-92-3B-4C-5D-6E-7F"));
    EXPECT_EQ(window.line("MemoMajitel")->text().size(), 300);
    // A name longer than its field shows its start, where it is read from.
    EXPECT_EQ(window.line("MemoMajitel")->cursorPosition(), 0);
}

TEST_F(ImportWindowTest, SecondImportReplacesTextsAndKeepsWhatItDoesNotName) {
    AddModeWindow window;
    import(window, file(QStringLiteral("first.det"), detFile(ImportFixture::complete())));
    import(window, file(QStringLiteral("second.det"), detFile({{"Owner`s Name", "Eva"},
                                                               {"1st Hard Drive", "40GB, X"},
                                                               { "CPU",
                                                                 "AMD" }})));
    EXPECT_EQ(window.text(QStringLiteral("MemoMajitel")), QStringLiteral("Eva"));
    EXPECT_EQ(window.text(QStringLiteral("Memo1Harddisk")), QStringLiteral("40GB, X"));
    EXPECT_EQ(window.text(QStringLiteral("MemoTiskarna")), QString());
    EXPECT_EQ(window.text(QStringLiteral("CBKonektor2Harddisk")), QStringLiteral("SCSI"));
    EXPECT_EQ(window.text(QStringLiteral("CBCPU")), QStringLiteral("AMD"));
    EXPECT_FALSE(window.checked("CBDualCore"));
    EXPECT_EQ(window.date(), QDate(2007, 3, 15));
    EXPECT_FALSE(window.setDateShown());
    // The dialog offers the file chosen last.
    ASSERT_EQ(dialogs().fileRequests().size(), 2);
    EXPECT_EQ(dialogs().fileRequests()[1].selectedFile, TestEnv::home() + QStringLiteral("/first.det"));
}

TEST_F(ImportWindowTest, InvalidBuildDateLeavesTheDateAndImportsTheRest) {
    AddModeWindow window;
    ImportFixture::Values values = ImportFixture::complete();
    values[3].second = QStringLiteral("..");
    import(window, file(QStringLiteral("nodate.det"), detFile(values)));
    EXPECT_EQ(window.date(), QDate(2024, 5, 1));
    EXPECT_TRUE(window.setDateShown());
    EXPECT_EQ(window.text(QStringLiteral("MemoTiskarna")), QStringLiteral("HP LaserJet 1020"));
}

TEST_F(ImportWindowTest, DialogTitleAndFilter) {
    AddModeWindow window;
    import(window, file(QStringLiteral("a.det"), detFile({})));
    ASSERT_EQ(dialogs().fileRequests().size(), 1);
    EXPECT_EQ(dialogs().fileRequests()[0].title, QStringLiteral("Importovat detekovaná data"));
    EXPECT_EQ(dialogs().fileRequests()[0].filter, QStringLiteral("Soubor aplikace Tessaro Detect (*.det)"));
}

TEST_F(ImportWindowTest, CancelledDialogChangesNothing) {
    AddModeWindow window;
    window.line("MemoMajitel")->setText(QStringLiteral("typed"));
    dialogs().answerFile(QString());
    WidgetImportTarget target(&window);
    EXPECT_FALSE(m_importer.run(&window, target, {}));
    EXPECT_EQ(window.line("MemoMajitel")->text(), QStringLiteral("typed"));
    EXPECT_TRUE(messages().shown().isEmpty());
}

TEST_F(ImportWindowTest, OtherFormatIsRefusedWithNothingChanged) {
    const QHash<QString, QString> english = {{"BadVersion", "The versions do not match."},
                                             {"BadVersionTitle", "Version mismatch"}};
    const QByteArray refused[] = {detFile(ImportFixture::complete(), "35429928"), QByteArray(),
                                  QByteArray("\x00\xFF\x13garbage", 10)};
    for (const QByteArray& bytes : refused) {
        messages().clearShown();
        AddModeWindow window;
        window.line("MemoMajitel")->setText(QStringLiteral("typed"));
        dialogs().answerFile(file(QStringLiteral("bad.det"), bytes));
        messages().answer(QMessageBox::Ok);
        WidgetImportTarget target(&window);
        EXPECT_FALSE(m_importer.run(&window, target, english));
        EXPECT_EQ(window.line("MemoMajitel")->text(), QStringLiteral("typed"));
        EXPECT_TRUE(window.checked("CBDHCP"));
        EXPECT_TRUE(window.setDateShown());
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].title, QStringLiteral("Version mismatch"));
        EXPECT_EQ(messages().shown()[0].text, QStringLiteral("The versions do not match."));
        EXPECT_EQ(messages().shown()[0].icon, QMessageBox::Critical);
    }
}

TEST_F(ImportWindowTest, MissingFileIsRefused) {
    AddModeWindow window;
    dialogs().answerFile(TestEnv::home() + QStringLiteral("/typed-name.det"));
    messages().answer(QMessageBox::Ok);
    WidgetImportTarget target(&window);
    EXPECT_FALSE(m_importer.run(&window, target, {}));
    ASSERT_EQ(messages().shown().size(), 1);
    EXPECT_EQ(messages().shown()[0].title, QStringLiteral("Nesouhlasí verze"));
}

TEST_F(ImportWindowTest, GoldenFixtureFillsEveryControl) {
    AddModeWindow window;
    import(window, TestEnv::fixture(QStringLiteral("hwlist/HWList_Jan Novak.det")));
    for (const ImportFixture::GoldenRow& row : ImportFixture::golden())
        EXPECT_EQ(window.text(QString::fromLatin1(row.control)), QString::fromUtf8(row.text))
            << row.section << " -> " << row.control;
    EXPECT_EQ(window.date(), QDate(2007, 3, 15));
    EXPECT_FALSE(window.setDateShown());
    EXPECT_TRUE(window.checked("CBDualCore"));
    EXPECT_TRUE(window.checked("RBSkupina"));
    EXPECT_TRUE(window.checked("CBDHCP"));
    EXPECT_FALSE(window.line("MemoIPAdresa")->isEnabled());
}

// A window the main window owns may hold controls of the same names; the
// import writes only to the main window's own.
TEST_F(ImportWindowTest, WritesOnlyToTheWindowsOwnControls) {
    QWidget window;
    auto* owned = new QDialog(&window);
    auto* foreign = new MemoLine(owned);
    foreign->setObjectName(QStringLiteral("MemoSP"));
    auto* page = new QWidget(&window);
    auto* own = new MemoLine(page);
    own->setObjectName(QStringLiteral("MemoSP"));
    WidgetImportTarget target(&window);
    target.setText(QStringLiteral("MemoSP"), QStringLiteral("SP3"));
    EXPECT_EQ(own->text(), QStringLiteral("SP3"));
    EXPECT_EQ(foreign->text(), QString());
}

} // namespace
