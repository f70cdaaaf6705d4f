// The detection utility writes a hardware list file over fixture sources;
// the inventory program's import command reads it back into its controls.

#include "core/record/HardwareList.h"
#include "detect/HardwareList.h"
#include "detect/MessageBoxes.h"
#include "detect/TFormHlavni.h"
#include "detect/TFormPrubeh.h"
#include "detect/Termination.h"
#include "detect/platform/FixtureOsVersion.h"
#include "detect/platform/FixtureRegistry.h"
#include "detect/platform/FixtureWmi.h"
#include "record/import/HardwareListImporter.h"
#include "support/Controls.h"
#include "support/TestEnvironment.h"
#include "support/import/ImportFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

// The utility's boxes: the success box after an export is answered, any
// other box fails the test.
class ExportBoxes : public detect::MessageBoxes {
public:
    QMessageBox::StandardButton show(QWidget*, const detect::MessageRequest& request) override {
        if (!request.text.startsWith(QLatin1String("List of hardware was succesfully saved as ")))
            ADD_FAILURE() << "Unexpected box: " << request.text.toStdString();
        return QMessageBox::Ok;
    }
};

// The utility's two windows over the sources of one fixture file.
struct Utility {
    explicit Utility(const detect::FixtureFile& file)
        : wmi(file), registry(file), os(file), hlavni(detect::DetectionSources{&wmi, &registry, &os}),
          prubeh(&hlavni) {
        hlavni.setProgressWindow(&prubeh);
    }
    detect::FixtureWmi wmi;
    detect::FixtureRegistry registry;
    detect::FixtureOsVersion os;
    detect::TFormHlavni hlavni;
    detect::TFormPrubeh prubeh;
};

// Untouched: the import leaves the control as it was.
constexpr const char* kUntouched = nullptr;

struct Row {
    const char* section;
    const char* control;
    const char* novak;   // HWList_Jan Novak.wmi
    const char* stastny; // HWList_Jiri Stastny.wmi, second adapter and printer chosen
};

// Where every value of the file lands.
const Row kRows[] = {
    {"Owner`s Name", "MemoMajitel", "Jan Novák", "Jiří Šťastný"},
    {"Company", "MemoAdresaFirmy", "Novák Stavby s.r.o.", ""},
    {"Service Pack", "MemoSP", "SP2", ""},
    // No install date: the file holds "..", which is no date.
    {"Build Date", "DatePickerSestaveno", "2007-03-15", kUntouched},
    {"Build Date", "BtnNastaveniSestaveni", "set", kUntouched},
    {"Windows Product Key", "MemoOSSerial", "KQ7TW-M2HP3-9XCRJ-GV4D8-YT6BH", ""},
    {"Motherboard", "MemoZakladniDeskaJmeno", "ASUSTeK Computer INC. P5K",
     "Gigabyte Technology Co., Ltd. GA-MA790X-DS4"},
    {"BIOS", "MemoZakladniDeskaBIOS", "0902 v2.5", "F7 v2.4"},
    {"Graphic Card", "MemoGrafikaJmeno", "NVIDIA GeForce 8600 GT", "ATI Radeon HD 3850"},
    {"Drivers Version Of Graphic Card", "MemoGrafikaVerze", "6.14.11.6921", "8.501.0.0"},
    {"1st CD/DVD", "MemoCDDVD1Jmeno", "HL-DT-ST DVDRAM GSA-H62N ATA Device",
     "PLEXTOR DVDR PX-760A ATA Device"},
    {"Firmware Of 1st CD/DVD", "MemoCDDVD1FW", "CL00", "1.07"},
    {"2nd CD/DVD", "MemoCDDVD2Jmeno", "TSSTcorp CDDVDW SH-S203N ATA Device", ""},
    {"Firmware Of 2nd CD/DVD", "MemoCDDVD2FW", "SB01", ""},
    {"1st Hard Drive", "Memo1Harddisk", "250GB, WDC WD2500AAKS-00VSA0", "1TB, SAMSUNG HD103SJ"},
    {"1st Hard Drive", "CBKonektor1Harddisk", "IDE", "IDE"},
    {"2nd Hard Drive", "Memo2Harddisk", "500GB, WD 5000AAV External USB Device",
     "146GB, SEAGATE ST3146855SS"},
    {"2nd Hard Drive", "CBKonektor2Harddisk", "USB", "SCSI"},
    {"3rd Hard Drive", "Memo3Harddisk", "", "4009754624 bytes, Kingston DataTraveler USB Device"},
    {"3rd Hard Drive", "CBKonektor3Harddisk", kUntouched, "USB"},
    {"4th Hard Drive", "Memo4Harddisk", "", "2TB, LaCie d2 Quadra FireWire"},
    {"4th Hard Drive", "CBKonektor4Harddisk", kUntouched, kUntouched}, // "1394" has no item
    {"CPU", "CBCPU", "Intel", "AMD"},
    {"Core", "CBDualCore", "checked", "unchecked"},
    {"CPU Frequency", "MemoCPUFrekvence", "2.666", "3.066"},
    {"CPU Type", "MemoCPUTyp", "x86 Family 6 Model 15 Stepping 11", "x86 Family 15 Model 107 Stepping 2"},
    {"Computer Name", "MemoNazevPocitace", "NOVAK-PC", "SKLAD-01"},
    {"Domain", "MemoDomena", "", "stastny.local"},
    {"Domain", "RBDomena", "unchecked", "checked"},
    {"Domain", "RBSkupina", "checked", "unchecked"},
    {"Group", "MemoSkupina", "KANCELAR", ""},
    {"Network Card", "MemoSitovaKarta", "Realtek RTL8168/8111 PCI-E Gigabit Ethernet NIC",
     "Marvell Yukon 88E8056 PCI-E Gigabit Ethernet Controller"},
    {"MAC Address", "MemoMAC", "00-1A-92-3C-5D-7E", "00-1A-92-3B-4C-5D"},
    {"IP Address", "MemoIPAdresa", "192.168.1.12", "192.168.10.5"},
    {"Mask", "MemoMaska", "255.255.255.0", "255.255.255.0"},
    {"Address Assign", "CBDHCP", "checked", "unchecked"},
    {"1st Memory Size", "Memo1Pamet", "1GB", "512MB"},
    {"2nd Memory Size", "Memo2Pamet", "1GB", "2GB"},
    {"3rd Memory Size", "Memo3Pamet", "", "256MB"},
    {"4th Memory Size", "Memo4Pamet", "", "4GB"},
    {"Monitor", "MemoMonitor", "Samsung SyncMaster 931BF", "Plug and Play Monitor"},
    {"Printer", "MemoTiskarna", "HP LaserJet 1020", "Canon iP4200 (Kancelář 2)"},
};

struct Machine {
    const char* fixture;
    const char* exported;
    const char* Row::*expected;
    std::function<void(detect::TFormHlavni&)> choose; // the user's picks after Detect
};

const Machine kMachines[] = {
    {"HWList_Jan Novak.wmi", "HWList_Jan Novák.det", &Row::novak, {}},
    {"HWList_Jiri Stastny.wmi", "HWList_Jiří Šťastný.det", &Row::stastny,
     [](detect::TFormHlavni& w) {
         control<QComboBox>(w, "CBSitovaKarta")->setCurrentIndex(1);
         emit control<QComboBox>(w, "CBSitovaKarta")->activated(1);
         control<QComboBox>(w, "CBTiskarna")->setCurrentIndex(1);
         emit control<QComboBox>(w, "CBTiskarna")->activated(1);
     }},
};

QString lit(const char* text) {
    return QString::fromUtf8(text);
}

// The section lines of a written file, "Temp" left out.
QStringList sectionsOf(const QByteArray& bytes) {
    QStringList sections;
    static const QRegularExpression header(QStringLiteral("^\\[(.*)\\]\r$"),
                                           QRegularExpression::MultilineOption);
    auto it = header.globalMatch(QString::fromUtf8(bytes));
    while (it.hasNext())
        sections.append(it.next().captured(1));
    sections.removeAll(QStringLiteral("Temp"));
    return sections;
}

} // namespace

class HardwareListRoundTrip : public TessaroTest {
protected:
    void SetUp() override {
        TessaroTest::SetUp();
        detect::MessageBoxes::install(std::make_unique<ExportBoxes>());
        detect::Termination::reset([] {});
        m_work = TestEnv::home() + QStringLiteral("/work");
        QDir().mkpath(m_work);
        m_previousFolder = QDir::currentPath();
        QDir::setCurrent(m_work); // the utility writes into its current folder
    }
    void TearDown() override {
        QDir::setCurrent(m_previousFolder);
        detect::MessageBoxes::install(nullptr);
        detect::Termination::reset();
        TessaroTest::TearDown();
    }

    // Detect, the user's picks, Export: the path of the written file.
    QString exportMachine(const Machine& machine) {
        Utility u(
            detect::FixtureFile::load(TestEnv::fixture(QStringLiteral("hwlist/") + lit(machine.fixture))));
        // The detection and the export run on the window's worker thread.
        const auto finish = [&u] {
            EXPECT_TRUE(QTest::qWaitFor([&u] { return !u.hlavni.working(); }, 60000));
        };
        control<QPushButton>(u.hlavni, "BtnDetekovat")->click();
        finish();
        if (machine.choose)
            machine.choose(u.hlavni);
        control<QPushButton>(u.hlavni, "BtnExportovat")->click();
        finish();
        EXPECT_TRUE(detect::Termination::requested()) << machine.fixture;
        return m_work + QLatin1Char('/') + lit(machine.exported);
    }

    // The main window's import command on the file: what it hands the
    // window, by control (ImportFixture::describe). A field the file does
    // not set has no entry.
    QHash<QString, QString> importFile(const QString& path) {
        QHash<QString, QString> state;
        dialogs().answerFile(path);
        messages().answer(QMessageBox::Ok); // the closing message
        HardwareListImporter importer;
        const auto apply = [&state](const HardwareList::Import& imported) {
            for (const QString& entry : ImportFixture::describe(imported))
                state.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
        };
        EXPECT_TRUE(importer.run(nullptr, apply, {})) << path.toStdString();
        messages().clearShown();
        return state;
    }

private:
    QString m_work;
    QString m_previousFolder;
};

TEST_F(HardwareListRoundTrip, EveryExportedValueLandsInItsControl) {
    for (const Machine& machine : kMachines) {
        SCOPED_TRACE(machine.fixture);
        const QString path = exportMachine(machine);
        ASSERT_TRUE(QFileInfo::exists(path));
        const QHash<QString, QString> state = importFile(path);

        QSet<QString> controls;
        for (const Row& row : kRows) {
            controls.insert(lit(row.control));
            const char* expected = row.*machine.expected;
            if (expected == kUntouched)
                EXPECT_FALSE(state.contains(lit(row.control))) << row.section << " -> " << row.control;
            else
                EXPECT_EQ(state.value(lit(row.control)), lit(expected))
                    << row.section << " -> " << row.control;
        }
        for (auto it = state.cbegin(); it != state.cend(); ++it)
            EXPECT_TRUE(controls.contains(it.key()))
                << "import set a control outside the table: " << it.key().toStdString();
        // Every section the writer put into the file has a place in the import.
        QSet<QString> sections;
        for (const Row& row : kRows)
            sections.insert(lit(row.section));
        for (const QString& section : sectionsOf(readFileBytes(path)))
            EXPECT_TRUE(sections.contains(section)) << "written, never imported: " << section.toStdString();
    }
}

TEST_F(HardwareListRoundTrip, TableFollowsTheImportsMapping) {
    QSet<QString> table;
    for (const Row& row : kRows)
        table.insert(lit(row.section) + QLatin1Char('/') + lit(row.control));
    for (const HardwareList::Mapping& m : HardwareList::mapping())
        EXPECT_TRUE(table.contains(lit(m.section) + QLatin1Char('/') + lit(m.control)))
            << m.section << " -> " << m.control;
}

// Values only the writer can produce in one file: the adapter list's
// choice next to a single description left from an earlier detection, and
// texts holding the INI layout's own characters.
TEST_F(HardwareListRoundTrip, WriterOnlyValuesReadBackAsWritten) {
    detect::HardwareListValues values;
    values.owner = QStringLiteral("ACME = Novák; [sklad]");
    values.company = QStringLiteral("Ulice 5\\7, Brno");
    values.cpu = QStringLiteral("VIA C7-D Processor 1800MHz");
    values.cpuFrequency = QStringLiteral("1.800");
    values.networkChosen = QStringLiteral("NIC B");
    values.networkSingle = QStringLiteral("NIC A");
    values.printer = QStringLiteral("\\\\server\\HP LaserJet 4250 PCL6");
    const QString path = TestEnv::home() + QStringLiteral("/writer.det");
    writeFileBytes(path, detect::HardwareList::bytes(values));

    const QHash<QString, QString> state = importFile(path);
    const std::pair<const char*, const char*> expected[] = {
        {"MemoMajitel", "ACME = Novák; [sklad]"},
        {"MemoAdresaFirmy", "Ulice 5\\7, Brno"},
        {"CBCPU", "Intel"}, // a maker other than AMD selects Intel
        {"MemoCPUFrekvence", "1.800"},
        {"MemoSitovaKarta", "NIC B"}, // the list's choice is written first
        {"MemoTiskarna", "\\\\server\\HP LaserJet 4250 PCL6"},
    };
    for (const auto& [control, text] : expected)
        EXPECT_EQ(state.value(lit(control)), lit(text)) << control;
}
