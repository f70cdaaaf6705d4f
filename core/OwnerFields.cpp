/*
 * Holds one fixed table of an owner record's field files, each row giving a writing step, a
 * reading step, the file suffix, the window control, the kind that picks the writing rule, the
 * reading rule, a partner control and a component slot name. The lookups hand out pointers into
 * that table, which lives for the whole program, so callers may keep them. The text helpers turn
 * widget values into file text and back. RecordWriter picks its helper by kind, RecordReader by
 * reading rule, and the fingerprint walks the rows in their own order.
 */
#include "core/OwnerFields.h"

#include "common/ComponentSlot.h"
#include "common/DateForm.h"
#include "common/IniFile.h"
#include "common/TextFile.h"

#include <algorithm>

namespace {

// clang-format off
// write step, read step, suffix, control, write rule, read rule, partner, slot
const std::array<OwnerField, OwnerFields::FieldCount> kFields{{
    {1, 0, "_Majitel.maj", "MemoMajitel", FieldKind::OwnerList, ReadRule::OwnerName, "", ""},
    {2, 1, "_Telefon.ext", "MemoTelefon", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {3, 2, "_Firma.ext", "MemoAdresaFirmy", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {4, 3, "_Oddeleni.ext", "MemoOddeleni", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {5, 4, "_Sestaveno.ext", "DatePickerSestaveno", FieldKind::BuildDate, ReadRule::BuildDate, "BtnNastaveniSestaveni", ""},
    {6, 5, "_OS.ext", "CBOS", FieldKind::Choice, ReadRule::ChoiceLine, "", ""},
    {7, 6, "_SP.ext", "MemoSP", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {8, 7, "_WU.ext", "MemoWU", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {9, 8, "_SerioveCisloOS.ext", "MemoOSSerial", FieldKind::UpperMemo, ReadRule::MemoText, "", ""},
    {10, 9, "_TypPC.ext", "CBTypPocitace", FieldKind::Choice, ReadRule::ChoiceLine, "", ""},
    {11, 10, "_ZDJmeno.ext", "MemoZakladniDeskaJmeno", FieldKind::Memo, ReadRule::MemoText, "", "ZakladniDeska"},
    {12, 11, "_ZDBIOS.ext", "MemoZakladniDeskaBIOS", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {13, 12, "_CipsetJmeno.ext", "MemoCipsetJmeno", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {14, 13, "_CipsetVerze.ext", "MemoCipsetVerze", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {15, 14, "_GrafikaJmeno.ext", "MemoGrafikaJmeno", FieldKind::Memo, ReadRule::MemoText, "", "GrafickaKarta"},
    {16, 16, "_GrafikaKonektor.ext", "CBGrafickaKartaKonektor", FieldKind::DependentChoice, ReadRule::ChoiceLine, "MemoGrafikaJmeno", ""},
    {17, 15, "_GrafikaVerze.ext", "MemoGrafikaVerze", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {18, 17, "_GrafikaPamet.ext", "MemoGrafikaPamet", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {19, 18, "_CDDVD1Jmeno.ext", "MemoCDDVD1Jmeno", FieldKind::Memo, ReadRule::MemoText, "", "1CDDVD"},
    {20, 19, "_CDDVD2Jmeno.ext", "MemoCDDVD2Jmeno", FieldKind::Memo, ReadRule::MemoText, "", "2CDDVD"},
    {21, 20, "_CDDVD1FW.ext", "MemoCDDVD1FW", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {22, 21, "_CDDVD2FW.ext", "MemoCDDVD2FW", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {23, 22, "_SitovaKarta.ext", "MemoSitovaKarta", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {24, 23, "_MAC.ext", "MemoMAC", FieldKind::UpperMemo, ReadRule::MemoText, "", "SitovaKarta"},
    {25, 24, "_SouborovyManazer.ext", "MemoSouborovyManazer", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBSouborovyManazer", ""},
    {26, 25, "_ProhlizecObrazku.ext", "MemoProhlizecObrazku", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBProhlizecObrazku", ""},
    {27, 26, "_Archivator.ext", "MemoArchivator", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBArchivator", ""},
    {28, 27, "_Firewall.ext", "MemoFirewall", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBFirewall", ""},
    {29, 28, "_Antivirus.ext", "MemoAntivirus", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBAntivirus", ""},
    {30, 29, "_KancelarskyBalik.ext", "MemoKancelarskyBalik", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBKancelarskyBalik", ""},
    {31, 30, "_Prohlizec.ext", "MemoProhlizec", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBProhlizec", ""},
    {32, 31, "_EmailovyKlient.ext", "MemoEmailovyKlient", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBEmailovyKlient", ""},
    {33, 32, "_Kodeky.ext", "MemoKodeky", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBKodeky", ""},
    {34, 33, "_ASPI.ext", "MemoASPI", FieldKind::CheckBoxFlag, ReadRule::SoftwareFlag, "CBASPI", ""},
    {35, 37, "_IP.ext", "MemoIPAdresa", FieldKind::AddressFlag, ReadRule::Address, "CBDHCP", ""},
    {36, 38, "_Maska.ext", "MemoMaska", FieldKind::AddressFlag, ReadRule::Address, "CBDHCP", ""},
    {37, 34, "_NazevPocitace.ext", "MemoNazevPocitace", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {38, 35, "_Domena.ext", "MemoDomena", FieldKind::Radio, ReadRule::DomainOrGroup, "RBDomena", ""},
    {39, 36, "_Skupina.ext", "MemoSkupina", FieldKind::Radio, ReadRule::DomainOrGroup, "RBSkupina", ""},
    {40, 39, "_CPU.ext", "CBCPU", FieldKind::Choice, ReadRule::ChoiceLine, "", "CPU"},
    {41, 40, "_CPUDualCore.ini", "CBDualCore", FieldKind::IniFlag, ReadRule::DualCore, "", ""},
    {42, 41, "_CPUFrekvence.ext", "MemoCPUFrekvence", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {43, 42, "_CPUTyp.ext", "MemoCPUTyp", FieldKind::Memo, ReadRule::MemoText, "", ""},
    {44, 43, "_CPUL2Cache.ext", "CBCPUL2Cache", FieldKind::Choice, ReadRule::ChoiceLine, "", ""},
    {45, 44, "_CPUPatice.ext", "CBCPUPatice", FieldKind::Choice, ReadRule::ChoiceLine, "", ""},
    {46, 45, "_1Harddisk.ext", "Memo1Harddisk", FieldKind::Memo, ReadRule::MemoText, "", "1Harddisk"},
    {47, 46, "_1HarddiskRPM.ext", "CBRPM1Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Harddisk", ""},
    {48, 47, "_1HarddiskCache.ext", "CBCache1Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Harddisk", ""},
    {49, 48, "_1HarddiskKonektor.ext", "CBKonektor1Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Harddisk", ""},
    {50, 49, "_RAID1.ext", "CBRAID1", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Harddisk", ""},
    {51, 50, "_2Harddisk.ext", "Memo2Harddisk", FieldKind::Memo, ReadRule::MemoText, "", "2Harddisk"},
    {52, 51, "_2HarddiskRPM.ext", "CBRPM2Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Harddisk", ""},
    {53, 52, "_2HarddiskCache.ext", "CBCache2Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Harddisk", ""},
    {54, 53, "_2HarddiskKonektor.ext", "CBKonektor2Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Harddisk", ""},
    {55, 54, "_RAID2.ext", "CBRAID2", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Harddisk", ""},
    {56, 55, "_3Harddisk.ext", "Memo3Harddisk", FieldKind::Memo, ReadRule::MemoText, "", "3Harddisk"},
    {57, 56, "_3HarddiskRPM.ext", "CBRPM3Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Harddisk", ""},
    {58, 57, "_3HarddiskCache.ext", "CBCache3Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Harddisk", ""},
    {59, 58, "_3HarddiskKonektor.ext", "CBKonektor3Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Harddisk", ""},
    {60, 59, "_RAID3.ext", "CBRAID3", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Harddisk", ""},
    {61, 60, "_4Harddisk.ext", "Memo4Harddisk", FieldKind::Memo, ReadRule::MemoText, "", "4Harddisk"},
    {62, 61, "_4HarddiskRPM.ext", "CBRPM4Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Harddisk", ""},
    {63, 62, "_4HarddiskCache.ext", "CBCache4Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Harddisk", ""},
    {64, 63, "_4HarddiskKonektor.ext", "CBKonektor4Harddisk", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Harddisk", ""},
    {65, 64, "_RAID4.ext", "CBRAID4", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Harddisk", ""},
    {66, 65, "_1Pamet.ext", "Memo1Pamet", FieldKind::Memo, ReadRule::MemoText, "", "1Pamet"},
    {67, 66, "_1PametTyp.ext", "CBTyp1Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Pamet", ""},
    {68, 67, "_1PametRychlost.ext", "CBRychlost1Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo1Pamet", ""},
    {69, 68, "_2Pamet.ext", "Memo2Pamet", FieldKind::Memo, ReadRule::MemoText, "", "2Pamet"},
    {70, 69, "_2PametTyp.ext", "CBTyp2Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Pamet", ""},
    {71, 70, "_2PametRychlost.ext", "CBRychlost2Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo2Pamet", ""},
    {72, 71, "_3Pamet.ext", "Memo3Pamet", FieldKind::Memo, ReadRule::MemoText, "", "3Pamet"},
    {73, 72, "_3PametTyp.ext", "CBTyp3Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Pamet", ""},
    {74, 73, "_3PametRychlost.ext", "CBRychlost3Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo3Pamet", ""},
    {75, 74, "_4Pamet.ext", "Memo4Pamet", FieldKind::Memo, ReadRule::MemoText, "", "4Pamet"},
    {76, 75, "_4PametTyp.ext", "CBTyp4Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Pamet", ""},
    {77, 76, "_4PametRychlost.ext", "CBRychlost4Pamet", FieldKind::DependentChoice, ReadRule::ChoiceLine, "Memo4Pamet", ""},
    {78, 77, "_1AVKarta.ext", "Memo1AVKarta", FieldKind::Memo, ReadRule::MemoText, "", "1AVKarta"},
    {79, 78, "_2AVKarta.ext", "Memo2AVKarta", FieldKind::Memo, ReadRule::MemoText, "", "2AVKarta"},
    {80, 79, "_HerniZarizeni.ext", "MemoHerniZarizeni", FieldKind::Memo, ReadRule::MemoText, "", "HerniZarizeni"},
    {81, 80, "_Monitor.ext", "MemoMonitor", FieldKind::Memo, ReadRule::MemoText, "", "Monitor"},
    {82, 81, "_MonitorKonektor.ext", "CBMonitorKonektor", FieldKind::DependentChoice, ReadRule::ChoiceLine, "MemoMonitor", ""},
    {83, 82, "_Tiskarna.ext", "MemoTiskarna", FieldKind::Memo, ReadRule::MemoText, "", "Tiskarna"},
    {84, 83, "_TiskarnaKonektor.ext", "CBTiskarnaKonektor", FieldKind::DependentChoice, ReadRule::ChoiceLine, "MemoTiskarna", ""},
    {85, 84, "_Case.ext", "MemoCase", FieldKind::Memo, ReadRule::MemoText, "", "Case"},
    {86, 85, "_Zdroj.ext", "MemoZdroj", FieldKind::Memo, ReadRule::MemoText, "", "Zdroj"},
    {87, 86, "_ZdrojKabelaz.ext", "CBZdrojKabelaz", FieldKind::DependentChoice, ReadRule::ChoiceLine, "MemoZdroj", ""},
}};
// clang-format on

} // namespace

// True for the kinds whose file text is the memo text passed through memoFileText: plain and
// upper-cased memos, both presence-flag kinds and the radio pair. The owner list, the choices, the
// build date and the INI flag are stored in other forms, so their widget text is not a memo.
bool OwnerField::holdsMemoText() const {
    switch (kind) {
    case FieldKind::Memo:
    case FieldKind::UpperMemo:
    case FieldKind::CheckBoxFlag:
    case FieldKind::AddressFlag:
    case FieldKind::Radio:
        return true;
    default:
        return false;
    }
}

namespace OwnerFields {

// The table itself, in row order, which is also write-step order; every call returns the same
// array, so its element addresses equal those handed out by readOrder, byControl and bySuffix.
const std::array<OwnerField, FieldCount>& fields() {
    return kFields;
}

// Rows in reading order, built once on the first call. Reading order differs from row order in
// places: the graphics version (read step 15) comes before its connector (16), and the computer
// name, domain and workgroup (34 to 36) come before the IP address and mask (37, 38). The
// processor choice at 39 is read just before the dual-core INI at 40, which RecordReader needs
// because it reads the dual-core file only when _CPU.ext was found.
const std::vector<const OwnerField*>& readOrder() {
    // A function-local static, so the lambda runs once and its initialisation is thread-safe under
    // C++11 rules.
    static const std::vector<const OwnerField*> order = [] {
        std::vector<const OwnerField*> list;
        // The owner-list row is the only one with read step 0; it drops out here because its file
        // is read through RecordReader::ownerName rather than in the field pass.
        for (const OwnerField& field : kFields)
            if (field.readStep > 0)
                list.push_back(&field);
        // Sorted on readStep alone; std::sort is not stable, but each row in the table has its own
        // read step, so the resulting order is fixed.
        std::sort(list.begin(), list.end(),
                  [](const OwnerField* a, const OwnerField* b) { return a->readStep < b->readStep; });
        return list;
    }();
    return order;
}

// Linear search comparing against the table's Latin-1 literals; the first matching row wins and
// nullptr comes back for a control the table does not name. Partner names such as CBDHCP are not
// searched.
const OwnerField* byControl(const QString& control) {
    for (const OwnerField& field : kFields)
        if (control == QLatin1String(field.control))
            return &field;
    return nullptr;
}

// Compares the full raw suffix including its extension, so the dual-core row is found only as
// "_CPUDualCore.ini"; nullptr when no row has the suffix.
const OwnerField* bySuffix(const QString& suffix) {
    for (const OwnerField& field : kFields)
        if (suffix == QLatin1String(field.suffix))
            return &field;
    return nullptr;
}

// The per-owner files that sit outside the field table: six fixed suffixes first, then the files
// each component slot adds.
QStringList detailSuffixes() {
    QStringList suffixes{QStringLiteral("_Poznamky.ext"),
                         QStringLiteral("_Poznamky.ini"),
                         QStringLiteral("_Profily.ext"),
                         QStringLiteral("_HlavniAdmin.ext"),
                         QStringLiteral("_ZakladniDeskaDetaily.ini"),
                         QStringLiteral("_SeriovaCisla.ext")};
    // The four loops group files by kind rather than by slot: every slot's warranty file, then
    // every settings file, then every serial file, then every note file. With n slots the list
    // ends up with 6 + 4n entries.
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.warrantyFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.settingsFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.serialFile());
    for (const ComponentSlot& slot : componentSlots())
        suffixes.append(slot.noteFile());
    return suffixes;
}

// Every suffix an owner's data folder may hold. The owner-list row is skipped because its file is
// reached through ownerListPath, not through dataPath with a suffix; the detail suffixes follow
// the table rows.
QStringList dataSuffixes() {
    QStringList suffixes;
    // Rows keep table order, so the list starts with the phone memo's suffix and ends with the
    // power-supply cabling choice before the detail suffixes.
    for (const OwnerField& field : kFields)
        if (field.kind != FieldKind::OwnerList)
            suffixes.append(field.suffixText());
    suffixes.append(detailSuffixes());
    return suffixes;
}

// Widgets use "\n" between lines and the file gets CRLF through TextFile::toCrLf; memoFromFile
// undoes it, so a two-line memo "a\nb" is stored as "a\r\nb".
QString memoFileText(const QString& widgetText) {
    return TextFile::toCrLf(widgetText);
}

// A choice is stored as one line ended by CRLF; choiceFromFile reads back only the first line, so
// an item "SATA" becomes "SATA\r\n" on disk and "SATA" again on reading.
QString choiceFileText(const QString& item) {
    return item + QLatin1String("\r\n");
}

// The date in DateForm's format plus CRLF; buildDateText strips that ending again before the text
// is parsed.
QString buildDateFileText(const QDate& date) {
    return DateForm::format(date) + QLatin1String("\r\n");
}

// Fixed INI text; dualCoreFromFile reads the same section and key. When the box is clear,
// RecordWriter removes the file rather than writing Checked=0.
QString dualCoreFileText() {
    return QStringLiteral("[DualCore]\r\nChecked=1\r\n");
}

// Turns the file's CRLF line ends back into the "\n" the memo widgets hold.
QString memoFromFile(const QString& fileText) {
    return TextFile::fromCrLf(fileText);
}

// Keeps only the first line, so anything a hand edit adds below it is ignored.
QString choiceFromFile(const QString& fileText) {
    const QStringList lines = TextFile::splitLines(fileText);
    // When splitLines yields no lines the result is an empty QString, which the writer treats as
    // nothing chosen.
    return lines.isEmpty() ? QString() : lines.first();
}

// Strips trailing whitespace only: the stored line loses its CRLF and any trailing spaces or blank
// lines, while leading blanks stay. RecordReader keeps this unparsed text as the field's stored
// value.
QString buildDateText(const QString& fileText) {
    QString text = fileText;
    // Chops one character at a time from the end; text made only of whitespace ends up empty.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Gives whatever DateForm::parse returns for the trimmed text, so a file with extra blank lines
// after the date still parses as that date line.
std::optional<QDate> buildDateFromFile(const QString& fileText) {
    return DateForm::parse(buildDateText(fileText));
}

// Reads Checked in the DualCore section as a bool, falling back to false when the section or key
// is absent.
bool dualCoreFromFile(const QString& fileText) {
    return IniFile::fromText(fileText).readBool(QStringLiteral("DualCore"), QStringLiteral("Checked"), false);
}

} // namespace OwnerFields
