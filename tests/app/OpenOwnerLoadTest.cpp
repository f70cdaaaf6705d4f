// Loading a stored owner into the main window: every control of the record
// after an earlier owner, and the reading rules of the drop-down lists.
#include "ControlState.h"
#include "OpenOwnerFixture.h"
#include "support/Controls.h"

#include "app/TFormStart.h"
#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "record/TFormHlavni.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kRich = QStringLiteral("Alfa");
// The same text is spelled out in kSequences and in the caption and MemoMajitel cells of kRows, so
// renaming this owner means changing those literals too.
const QString kOwner = QStringLiteral("Novák s.r.o."); // full stops belong to the name
const QString kListOnly = QStringLiteral("Prázdný");

// Every field file, every detail file and a warranty: the owner opened first.
StoredFiles richOwnerFiles() {
    // Each entry pairs a data-folder suffix with the bytes written under it; storeOwner prefixes
    // the owner name, so "_Telefon.ext" becomes "Alfa_Telefon.ext" in the data folder.
    StoredFiles files;
    for (const OwnerField& field : OwnerFields::fields()) {
        QByteArray bytes;
        // The owner-list file lives in the documents folder and storeOwner writes it itself
        // through storeOwnerList, so no data file is made for this kind.
        if (field.kind == FieldKind::OwnerList)
            continue;
        // Choice fields store the first item of their list, so after this owner every such
        // drop-down has a selection that the second owner must clear or replace. Build dates and
        // flags get valid content, and every other field gets two lines naming its control, so no
        // two memos hold the same stale text.
        if (field.isChoice())
            bytes = ChoiceLists::listFor(field.controlName())->item(0).toUtf8() + "\r\n";
        else if (field.kind == FieldKind::BuildDate)
            bytes = "1.1.2001\r\n";
        else if (field.kind == FieldKind::IniFlag)
            bytes = "[DualCore]\r\nChecked=1\r\n";
        else
            bytes = "A " + field.controlName().toUtf8() + "\r\nsecond line";
        // suffixText is the part dataPath appends to the owner name, so this loop writes a file
        // for every field except the owner list.
        files.append({field.suffixText(), bytes});
    }
    // With all four detail files present, the first owner's buttons differ from the "plain" that
    // kRows expects for the second owner. Only _Poznamky.ext is in kOwnerFiles, which is why
    // BtnPoznamky alone expects "bold".
    for (const char* detail :
         {"_Poznamky.ext", "_Profily.ext", "_ZakladniDeskaDetaily.ini", "_SeriovaCisla.ext"})
        files.append({QLatin1String(detail), "detail"});
    // A CPU warranty that the second owner lacks. The images row expects only "ZarukaMonitorAno"
    // for kOwner and "" for the list-only owner, so this warranty must not linger.
    files.append({QStringLiteral("_ZarukaCPU.ini"), "[Warranty]\r\nCPUFrom=1.1.2009\r\nCPUTo=1.1.2012\r\n"});
    return files;
}

// The owner whose state the table gives.
const StoredFiles kOwnerFiles{
    {"_Telefon.ext", "602 111 222"},
    {"_Firma.ext", "Firma s.r.o.\r\nHlavní 1\r\nPraha"},
    {"_Sestaveno.ext", "5.3.2007\r\n"},
    {"_SP.ext", "SP2"},
    {"_SerioveCisloOS.ext", "ABCDE-12345"},
    {"_TypPC.ext", "Notebook\r\n"},
    {"_ZDJmeno.ext", "ASUS P5B"},
    {"_CipsetJmeno.ext", "Intel P965"},
    {"_GrafikaJmeno.ext", "GeForce 7600"},
    {"_GrafikaKonektor.ext", "AGP4x\r\n"},
    {"_GrafikaPamet.ext", "256"},
    {"_CDDVD1Jmeno.ext", "DVD-RW"},
    {"_CDDVD1FW.ext", "1.02"},
    {"_SitovaKarta.ext", "Realtek RTL8139"},
    {"_MAC.ext", "00:11:22:33:44:55"},
    {"_SouborovyManazer.ext", "Total Commander"},
    {"_ProhlizecObrazku.ext", ""},
    {"_Antivirus.ext", "AVG Free"},
    {"_ASPI.ext", "ForceASPI\r\n4.60"},
    {"_NazevPocitace.ext", "PC-NOVAK"},
    {"_Domena.ext", "FIRMA"},
    {"_Skupina.ext", "WORKGROUP"},
    {"_Maska.ext", "255.255.255.0"},
    {"_CPU.ext", "Intel\r\n"},
    {"_CPUDualCore.ini", "[DualCore]\r\nChecked=1\r\n"},
    {"_CPUFrekvence.ext", "2400"},
    {"_CPUL2Cache.ext", "2MB\r\n"},
    {"_CPUPatice.ext", "intel lga 775\r\n"},
    {"_1Harddisk.ext", "Seagate 250 GB"},
    {"_1HarddiskRPM.ext", "7200\r\n"},
    {"_1HarddiskCache.ext", "8MB\r\n"},
    {"_1HarddiskKonektor.ext", "S-ATA II\r\nIDE\r\n"},
    {"_4Harddisk.ext", "WD 500 GB\r\nexterní"},
    {"_RAID4.ext", "RAID 1\r\n"},
    {"_1Pamet.ext", "1 GB"},
    {"_1PametTyp.ext", "DDR II\r\n"},
    {"_1PametRychlost.ext", "800 MHz\r\n"},
    {"_2PametTyp.ext", "SDRAM"},
    {"_1AVKarta.ext", "TV tuner"},
    {"_Monitor.ext", "Samsung 940N"},
    {"_MonitorKonektor.ext", "DVI\r\n"},
    {"_Case.ext", "Midi tower"},
    {"_Zdroj.ext", "Fortron 400 W"},
    {"_ZdrojKabelaz.ext", ""},
    {"_Poznamky.ext", "notes"},
    {"_ZarukaMonitor.ini", "[Warranty]\r\nMonitorFrom=21.12.2008\r\nMonitorTo=21.12.2010\r\n"},
};

// One expected controlState text per control, with one column for each kind of second owner that
// kSequences can open.
struct Row {
    const char* control;
    const char* owner;    // the owner of kOwnerFiles
    const char* listOnly; // an owner with its owner-list file only
};

// clang-format off
const Row kRows[] = {
    {"caption",                 "Otevřený majitel: Novák s.r.o.", "Otevřený majitel: Prázdný"},
    {"images",                  "ZarukaMonitorAno",    ""},
    {"MemoMajitel",             "Novák s.r.o.",        "Prázdný"},
    {"MemoTelefon",             "602 111 222",         ""},
    {"MemoAdresaFirmy",         "Firma s.r.o.|Hlavní 1|Praha", ""},
    {"MemoOddeleni",            "",                    ""},
    {"DatePickerSestaveno",     "2007-03-05",          "2010-12-20"},
    {"BtnNastaveniSestaveni",   "hidden",              "shown"},
    {"BtnNastaveniSestaveniStorno", "shown",           "shown"},
    {"CBOS",                    "0:-1:",               "0:-1:"},
    {"MemoSP",                  "SP2",                 ""},
    {"MemoWU",                  "",                    ""},
    {"MemoOSSerial",            "ABCDE-12345",         ""},
    {"CBTypPocitace",           "3:1:Notebook",        "0:-1:"},
    {"MemoZakladniDeskaJmeno",  "ASUS P5B",            ""},
    {"MemoZakladniDeskaBIOS",   "",                    ""},
    {"MemoCipsetJmeno",         "Intel P965",          ""},
    {"MemoCipsetVerze",         "",                    ""},
    {"MemoGrafikaJmeno",        "GeForce 7600",        ""},
    {"MemoGrafikaVerze",        "",                    ""},
    {"CBGrafickaKartaKonektor", "6:1:AGP4x",           "1:0:-x12"},
    {"MemoGrafikaPamet",        "256",                 ""},
    {"MemoCDDVD1Jmeno",         "DVD-RW",              ""},
    {"MemoCDDVD2Jmeno",         "",                    ""},
    {"MemoCDDVD1FW",            "1.02",                ""},
    {"MemoCDDVD2FW",            "",                    ""},
    {"MemoSitovaKarta",         "Realtek RTL8139",     ""},
    {"MemoMAC",                 "00:11:22:33:44:55",   ""},
    {"CBSouborovyManazer",      "x",                   "."},
    {"MemoSouborovyManazer",    "Total Commander",     "hidden:"},
    {"CBProhlizecObrazku",      "x",                   "."},
    {"MemoProhlizecObrazku",    "",                    "hidden:"},
    {"CBArchivator",            ".",                   "."},
    {"MemoArchivator",          "hidden:",             "hidden:"},
    {"CBFirewall",              ".",                   "."},
    {"MemoFirewall",            "hidden:",             "hidden:"},
    {"CBAntivirus",             "x",                   "."},
    {"MemoAntivirus",           "AVG Free",            "hidden:"},
    {"CBKancelarskyBalik",      ".",                   "."},
    {"MemoKancelarskyBalik",    "hidden:",             "hidden:"},
    {"CBProhlizec",             ".",                   "."},
    {"MemoProhlizec",           "hidden:",             "hidden:"},
    {"CBEmailovyKlient",        ".",                   "."},
    {"MemoEmailovyKlient",      "hidden:",             "hidden:"},
    {"CBKodeky",                ".",                   "."},
    {"MemoKodeky",              "hidden:",             "hidden:"},
    {"CBASPI",                  "x",                   "."},
    {"MemoASPI",                "ForceASPI|4.60",      "hidden:"},
    {"MemoNazevPocitace",       "PC-NOVAK",            ""},
    {"RBDomena",                ".",                   "."},
    {"RBSkupina",               "x",                   "x"},
    {"MemoDomena",              "",                    ""},
    {"MemoSkupina",             "WORKGROUP",           ""},
    {"CBDHCP",                  ".",                   "x"},
    {"MemoIPAdresa",            "",                    ""},
    {"MemoMaska",               "255.255.255.0",       ""},
    {"CBCPU",                   "2:1:Intel",           "1:0:-x10"},
    {"CBDualCore",              "x",                   "."},
    {"MemoCPUFrekvence",        "2400",                ""},
    {"MemoCPUTyp",              "",                    ""},
    {"CBCPUL2Cache",            "5:3:2MB",             "1:0:-x7"},
    {"CBCPUPatice",             "0:-1:",               "1:0:-x23"},
    {"Memo1Harddisk",           "Seagate 250 GB",      ""},
    {"CBRPM1Harddisk",          "5:2:7200",            "1:0:-x8"},
    {"CBCache1Harddisk",        "4:2:8MB",             "1:0:-x6"},
    {"CBKonektor1Harddisk",     "5:2:S-ATA II",        "1:0:-x11"},
    {"CBRAID1",                 "1:0:-x11",            "1:0:-x11"},
    {"Memo2Harddisk",           "",                    ""},
    {"CBRPM2Harddisk",          "1:0:-x8",             "1:0:-x8"},
    {"CBCache2Harddisk",        "1:0:-x6",             "1:0:-x6"},
    {"CBKonektor2Harddisk",     "1:0:-x11",            "1:0:-x11"},
    {"CBRAID2",                 "1:0:-x11",            "1:0:-x11"},
    {"Memo3Harddisk",           "",                    ""},
    {"CBRPM3Harddisk",          "1:0:-x8",             "1:0:-x8"},
    {"CBCache3Harddisk",        "1:0:-x6",             "1:0:-x6"},
    {"CBKonektor3Harddisk",     "1:0:-x11",            "1:0:-x11"},
    {"CBRAID3",                 "1:0:-x11",            "1:0:-x11"},
    {"Memo4Harddisk",           "WD 500 GB|externí",   ""},
    {"CBRPM4Harddisk",          "1:0:-x8",             "1:0:-x8"},
    {"CBCache4Harddisk",        "1:0:-x6",             "1:0:-x6"},
    {"CBKonektor4Harddisk",     "1:0:-x11",            "1:0:-x11"},
    {"CBRAID4",                 "4:1:RAID 1",          "1:0:-x11"},
    {"Memo1Pamet",              "1 GB",                ""},
    {"CBTyp1Pamet",             "8:2:DDR II",          "9:8:-x17"},
    {"CBRychlost1Pamet",        "16:9:800 MHz",        "17:16:-x12"},
    {"Memo2Pamet",              "",                    ""},
    {"CBTyp2Pamet",             "8:6:SDRAM",           "9:8:-x17"},
    {"CBRychlost2Pamet",        "17:16:-x12",          "17:16:-x12"},
    {"Memo3Pamet",              "",                    ""},
    {"CBTyp3Pamet",             "9:8:-x17",            "9:8:-x17"},
    {"CBRychlost3Pamet",        "17:16:-x12",          "17:16:-x12"},
    {"Memo4Pamet",              "",                    ""},
    {"CBTyp4Pamet",             "9:8:-x17",            "9:8:-x17"},
    {"CBRychlost4Pamet",        "17:16:-x12",          "17:16:-x12"},
    {"Memo1AVKarta",            "TV tuner",            ""},
    {"Memo2AVKarta",            "",                    ""},
    {"MemoHerniZarizeni",       "",                    ""},
    {"MemoMonitor",             "Samsung 940N",        ""},
    {"CBMonitorKonektor",       "8:4:DVI",             "1:0:-x16"},
    {"MemoTiskarna",            "",                    ""},
    {"CBTiskarnaKonektor",      "1:0:-x16",            "1:0:-x16"},
    {"MemoCase",                "Midi tower",          ""},
    {"MemoZdroj",               "Fortron 400 W",       ""},
    {"CBZdrojKabelaz",          "0:-1:",               "1:0:-x16"},
    {"BtnPoznamky",             "bold",                "plain"},
    {"BtnUzivatelskeProfily",   "plain",               "plain"},
    {"BtnZakladniDeskaDetaily", "plain",               "plain"},
    {"BtnSeriovaCisla",         "plain",               "plain"},
};
// clang-format on

// A control of a row the table above does not list: what it shows for an
// owner without the row's file, from the row's kind; empty for a kind that
// needs its row above.
std::vector<std::pair<QString, QString>> withoutFile(const OwnerField& field) {
    // Derives the expected state from the field's kind alone. This holds only because the second
    // owner has no file for the field, which the test asserts before calling.
    switch (field.kind) {
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
        // A memo without its file shows empty text.
        return {{field.controlName(), QString()}};
    case FieldKind::CheckBoxFlag:
        // The partner control expects "." and the field's own control "hidden:", matching the
        // CBArchivator and MemoArchivator rows in the table.
        return {{QLatin1String(field.partner), QStringLiteral(".")},
                {field.controlName(), QStringLiteral("hidden:")}};
    case FieldKind::Choice:
    case FieldKind::DependentChoice: {
        const ChoiceList& list = *ChoiceLists::listFor(field.controlName());
        // A list without a placeholder is left with no items and no selection, the "0:-1:" that
        // CBOS shows for both owners.
        if (!list.hasPlaceholder())
            return {{field.controlName(), QStringLiteral("0:-1:")}};
        // A list with missingFileFullList keeps all its items plus the placeholder, with the
        // placeholder selected as the last entry. For example, the 8 memory types give "9:8:-x17",
        // matching CBTyp3Pamet. Otherwise only the placeholder remains, as "1:0:-xN".
        const int count = list.missingFileFullList ? list.count() + 1 : 1;
        return {{field.controlName(),
                 QStringLiteral("%1:%2:-x%3").arg(count).arg(count - 1).arg(list.placeholderDashes)}};
    }
    // Any other kind returns empty, and the test then fails with "needs its row", forcing a table
    // entry.
    default:
        return {};
    }
}

// Two owners opened in turn through the start window; only the second owner's state is checked.
struct Sequence {
    const char* name;
    const char* first; // opened before
    const char* second;
    bool expectListOnly; // the second owner has its owner-list file only
};

// The four orders put a rich or list-only owner first and kOwner or the list-only owner second.
// The name becomes the test's parameter name through the generator at instantiation.
const Sequence kSequences[] = {
    {"ownerAfterRichOwner", "Alfa", "Novák s.r.o.", false},
    {"ownerAfterListOnlyOwner", "Prázdný", "Novák s.r.o.", false},
    {"listOnlyOwnerAfterOwner", "Novák s.r.o.", "Prázdný", true},
    {"listOnlyOwnerAfterRichOwner", "Alfa", "Prázdný", true},
};

class OpenSequenceTest : public OpenOwnerTest, public ::testing::WithParamInterface<Sequence> {};

TEST_P(OpenSequenceTest, EveryControlShowsTheSecondOwnerOnly) {
    const Sequence& sequence = GetParam();
    // All three owners are stored before the snapshot, so the final comparison shows that opening
    // them wrote, removed or changed no file.
    storeOwner(kRich, richOwnerFiles());
    storeOwner(kOwner, kOwnerFiles);
    storeOwnerList(kListOnly);
    const QMap<QString, QByteArray> stored = snapshotTree(TestEnv::root());

    // open() clicks a button of the start window, so the main window's BtnUvodniPanel must bring
    // the start window back before the second owner can be opened; the assertion stops the test
    // there if it does not.
    openOwner(QString::fromUtf8(sequence.first));
    control<QPushButton>(main(), "BtnUvodniPanel")->click();
    ASSERT_FALSE(start().isHidden());
    openOwner(QString::fromUtf8(sequence.second));

    for (const Row& row : kRows) {
        // The column is chosen per sequence, so one table serves both kinds of second owner.
        const char* expected = sequence.expectListOnly ? row.listOnly : row.owner;
        EXPECT_EQ(controlState(main(), QLatin1String(row.control)).toStdString(), expected) << row.control;
    }
    // The rows of the field table the table above does not list: the
    // second owner has none of their files.
    for (const OwnerField& field : OwnerFields::fields()) {
        // Fields already checked through kRows are skipped here.
        if (std::any_of(std::begin(kRows), std::end(kRows),
                        [&field](const Row& row) { return field.controlName() == row.control; }))
            continue;
        // The expectation from withoutFile assumes the field has no file. A field that kOwnerFiles
        // does store must be given its own row instead.
        ASSERT_FALSE(std::any_of(kOwnerFiles.begin(), kOwnerFiles.end(),
                                 [&field](const auto& file) { return file.first == field.suffixText(); }))
            << field.control << " has a file above and needs its row";
        const auto shown = withoutFile(field);
        ASSERT_FALSE(shown.empty()) << field.control << " needs its row";
        for (const auto& [name, expected] : shown)
            EXPECT_EQ(controlState(main(), name), expected) << name.toStdString();
    }
    // Every record control of the table and of the mode stays disabled.
    for (QWidget* input : main().recordInputs())
        EXPECT_FALSE(input->isEnabled()) << input->objectName();
    // The comparison covers the whole test tree, including the writer lock's file that the fixture
    // creates beforehand.
    EXPECT_EQ(snapshotTree(TestEnv::root()), stored) << "opening changed a file";
}

// gtest accepts only letters, digits and underscores in parameter names, which the name fields
// keep to.
INSTANTIATE_TEST_SUITE_P(Owners, OpenSequenceTest, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// The reading rule of the drop-down lists: the stored text (or no file)
// to the items and the selection, whatever the list held before.
struct ListCase {
    // Used as the parameter name by the generator at instantiation.
    const char* name;
    const char* control;
    const char* suffix;
    // An empty string is different from nullptr: it writes an empty file, as in emptyFile. Both
    // emptyFile and missingOperatingSystem still expect no items and index -1.
    const char* stored; // nullptr: no file
    // nullptr compares against the full item list of ChoiceLists, as in lastOfTheLongList, instead
    // of spelling out the items.
    const char* items;  // "|" between items
    // -1 means the combo box has no current item.
    int selected;
};

// clang-format off
const ListCase kListCases[] = {
    {"fixedItemSelected", "CBGrafickaKartaKonektor", "_GrafikaKonektor.ext", "AGP4x\r\n",
     "AGP2x|AGP4x|AGP8x|INT.|PCI|PCI-E x16", 1},
    {"withoutLineEnd", "CBTyp2Pamet", "_2PametTyp.ext", "SDRAM",
     "DDR|DDR ECC|DDR II|DDR II ECC|DDR III|DDR III ECC|SDRAM|SDRAM ECC", 6},
    {"firstLineCounts", "CBZdrojKabelaz", "_ZdrojKabelaz.ext", "ATX\r\nAT\r\n", "AT|ATX|ATX Modular|BTX|BTX Modular", 1},
    {"loneCarriageReturnEndsTheLine", "CBCPU", "_CPU.ext", "AMD\rIntel", "AMD|Intel", 0},
    {"otherLetterCase", "CBGrafickaKartaKonektor", "_GrafikaKonektor.ext", "agp4x\r\n", "", -1},
    {"emptyFirstLine", "CBCPUL2Cache", "_CPUL2Cache.ext", "\r\n2MB\r\n", "", -1},
    {"emptyFile", "CBOS", "_OS.ext", "", "", -1},
    {"trailingBlank", "CBCPU", "_CPU.ext", "Intel \r\n", "", -1},
    {"placeholderTextIsNoItem", "CBRAID1", "_RAID1.ext", "-----------\r\n", "", -1},
    {"lastOfTheLongList", "CBOS", "_OS.ext", "??? Linux\r\n", nullptr, 26},
    {"missingOperatingSystem", "CBOS", "_OS.ext", nullptr, "", -1},
    {"missingComputerType", "CBTypPocitace", "_TypPC.ext", nullptr, "", -1},
    {"missingProcessor", "CBCPU", "_CPU.ext", nullptr, "----------", 0},
    {"missingGraphicsConnector", "CBGrafickaKartaKonektor", "_GrafikaKonektor.ext", nullptr, "------------", 0},
    {"missingMemoryType", "CBTyp3Pamet", "_3PametTyp.ext", nullptr,
     "DDR|DDR ECC|DDR II|DDR II ECC|DDR III|DDR III ECC|SDRAM|SDRAM ECC|-----------------", 8},
    {"missingMemorySpeed", "CBRychlost4Pamet", "_4PametRychlost.ext", nullptr,
     "100 MHz|133 MHz|166 MHz|200 MHz|266 MHz|333 MHz|400 MHz|533 MHz|667 MHz|800 MHz|1066 MHz|1333 MHz|"
     "1375 MHz|1600 MHz|1625 MHz|1800 MHz|------------", 16},
    {"missingPowerCabling", "CBZdrojKabelaz", "_ZdrojKabelaz.ext", nullptr, "----------------", 0},
};
// clang-format on

class ListRuleTest : public OpenOwnerTest, public ::testing::WithParamInterface<ListCase> {};

// The rich owner is opened first, so every combo box holds its first item. Each case then checks
// that reading replaces both the items and the selection and does not keep them.
TEST_P(ListRuleTest, StoredTextGivesItemsAndSelection) {
    const ListCase& c = GetParam();
    storeOwner(kRich, richOwnerFiles());
    StoredFiles files;
    if (c.stored)
        files.append({QLatin1String(c.suffix), QByteArray(c.stored)});
    // Even with no data file, storeOwner writes the owner-list file, so the owner can be picked.
    storeOwner(kOwner, files);
    openOwner(kRich);
    // kOwner is opened straight after kRich, without the BtnUvodniPanel step used by the sequence
    // test.
    openOwner(kOwner);

    auto* combo = main().findChild<QComboBox*>(QLatin1String(c.control));
    ASSERT_TRUE(combo);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // Items are joined with "|" to match the literal format of the items field.
    if (c.items)
        EXPECT_EQ(items.join(QLatin1Char('|')).toStdString(), c.items);
    else
        EXPECT_EQ(items, ChoiceLists::listFor(QLatin1String(c.control))->itemTexts(false));
    EXPECT_EQ(combo->currentIndex(), c.selected);
}

INSTANTIATE_TEST_SUITE_P(Files, ListRuleTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Domain or workgroup and the address assignment: which files are present
// decides the radio buttons, the DHCP box and the fields, all disabled and
// without moving the focus.
struct NetworkCase {
    const char* name;
    StoredFiles files;
    const char* state; // RBDomena RBSkupina MemoDomena MemoSkupina CBDHCP MemoIPAdresa MemoMaska
};

// CBDHCP is "x" only when neither _IP.ext nor _Maska.ext exists. Either file, even an empty
// address file, clears it.
const NetworkCase kNetworkCases[] = {
    {"nothingStored", {}, ". x   x  "},
    {"domainOnly", {{"_Domena.ext", "FIRMA"}}, "x . FIRMA  x  "},
    {"workgroupOnly", {{"_Skupina.ext", "DOMA"}}, ". x  DOMA x  "},
    {"bothWorkgroupWins", {{"_Domena.ext", "FIRMA"}, {"_Skupina.ext", "DOMA"}}, ". x  DOMA x  "},
    {"addressOnly", {{"_IP.ext", "10.0.0.2"}}, ". x   . 10.0.0.2 "},
    {"maskOnly", {{"_Maska.ext", "255.0.0.0"}}, ". x   .  255.0.0.0"},
    {"addressAndMask", {{"_IP.ext", "10.0.0.2"}, {"_Maska.ext", "255.0.0.0"}}, ". x   . 10.0.0.2 255.0.0.0"},
    {"emptyAddressFile", {{"_IP.ext", ""}}, ". x   .  "},
};

class NetworkRuleTest : public OpenOwnerTest, public ::testing::WithParamInterface<NetworkCase> {};

TEST_P(NetworkRuleTest, PresenceSetsTheChoicesAndTheFields) {
    const NetworkCase& c = GetParam();
    // The workgroup file is dropped so that the rich owner selects the domain; a domain and a
    // workgroup together select the workgroup, as bothWorkgroupWins shows.
    StoredFiles rich = richOwnerFiles();
    rich.removeIf([](const auto& file) { return file.first == QLatin1String("_Skupina.ext"); });
    storeOwner(kRich, rich); // a domain and a static address
    storeOwner(kOwner, c.files);
    openOwner(kRich);
    // Starting from the domain makes every case prove that the second open resets the choice, not
    // merely leaves the workgroup as it was.
    ASSERT_EQ(controlState(main(), QStringLiteral("RBDomena")).toStdString(), "x");
    openOwner(kOwner);

    // The seven states are joined with single spaces, so empty memos leave runs of spaces. For
    // nothingStored, ".", "x", "", "", "x", "", "" join to ". x   x  ".
    QStringList state;
    for (const char* name :
         {"RBDomena", "RBSkupina", "MemoDomena", "MemoSkupina", "CBDHCP", "MemoIPAdresa", "MemoMaska"}) {
        state << controlState(main(), QLatin1String(name));
        // Each network control must stay disabled after loading, whichever files are present.
        EXPECT_FALSE(main().control(QLatin1String(name))->isEnabled()) << name;
    }
    EXPECT_EQ(state.join(QLatin1Char(' ')).toStdString(), c.state);
    // Focus stays on BtnUvodniPanel; loading must not move it to any of the network fields it
    // sets.
    EXPECT_EQ(main().focusWidget(), control<QPushButton>(main(), "BtnUvodniPanel"));
}

// The same parameter-name rule as the other suites applies to the case names.
INSTANTIATE_TEST_SUITE_P(Files, NetworkRuleTest, ::testing::ValuesIn(kNetworkCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
