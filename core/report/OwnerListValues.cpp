#include "core/report/OwnerListValues.h"

#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "core/report/ExportTexts.h"

#include <array>
#include <iterator>

namespace {

enum class Kind {
    Heading,  // the label alone
    Dhcp,     // the label while the DHCP box is checked, "" otherwise
    Optional, // the text of a file read for the print, "N/A" when it is missing
    Notes,    // as Optional, and only when the setting includes the notes
    Field,    // a control's text (or several joined)
};

enum class Compose {
    Plain,
    Suffix,   // the text followed by a fixed suffix
    DualCore, // " Dual Core" appended while the extra file exists
    Join,     // every control's text, two blanks between
    JoinTyped // joined while the extra file (the module type) exists, else the first alone
};

struct Row {
    Kind kind;
    const char* value;    // value variable (the heading's variable for headings)
    const char* labelKey; // Export key; nullptr: the fixed L2 cache label
    std::array<const char*, 5> controls{};
    // Condition of a field: this owner file exists; nullptr: the first
    // control's text is not empty.
    const char* file = nullptr;
    Compose compose = Compose::Plain;
    const char* extra = nullptr; // Suffix: the suffix; DualCore, JoinTyped: an owner file
    const char* label = nullptr; // label variable when not value + "E"
    std::optional<QString> OwnerListInput::*source = nullptr;
};

constexpr Row field(const char* value, const char* key, const char* control, const char* file = nullptr) {
    return Row{Kind::Field, value, key, {control}, file};
}

constexpr Row disk(const char* value, const char* key, std::array<const char*, 5> controls,
                   const char* file) {
    return Row{Kind::Field, value, key, controls, file, Compose::Join};
}

constexpr Row memory(const char* value, const char* key, std::array<const char*, 5> controls,
                     const char* file, const char* typeFile) {
    return Row{Kind::Field, value, key, controls, file, Compose::JoinTyped, typeFile};
}

// In the order the print command sets them.
const Row kRows[] = {
    {Kind::Heading, "CONTACTADMINHEAD", "ContactAdminHead"},
    {.kind = Kind::Optional,
     .value = "NAMEADMIN",
     .labelKey = "NameAdminE",
     .source = &OwnerListInput::adminName},
    {.kind = Kind::Optional,
     .value = "PHONEADMIN",
     .labelKey = "PhoneAdminE",
     .source = &OwnerListInput::adminPhone},
    {.kind = Kind::Optional,
     .value = "EMAILADMIN",
     .labelKey = "EMailAdminE",
     .source = &OwnerListInput::adminEmail},
    {.kind = Kind::Optional,
     .value = "WEBADMIN",
     .labelKey = "WebAdminE",
     .source = &OwnerListInput::adminWeb},

    {Kind::Heading, "CONTACTOWNERHEAD", "ContactOwnerHead"},
    field("PCOWNER", "PCOwnerE", "MemoMajitel"),
    field("PHONEOWNER", "PhoneOwnerE", "MemoTelefon"),
    field("ADDRESSOWNER", "AddressOwnerE", "MemoAdresaFirmy"),
    field("DEPARTOWNER", "DepartOwnerE", "MemoOddeleni"),
    field("BUILDOWNER", "BuildOwnerE", "Memo1", "_Sestaveno.ext"),
    {.kind = Kind::Notes, .value = "NOTESOWNER", .labelKey = "NotesOwnerE", .source = &OwnerListInput::notes},

    {Kind::Heading, "OSHWHead", "OSHWHead"},
    field("OS", "OSE", "CBOS"),
    field("SP", "SPE", "MemoSP"),
    field("WU", "WUE", "MemoWU"),
    field("OSSERIAL", "OSSerialE", "MemoOSSerial"),
    field("PCTYPE", "PCTypeE", "CBTypPocitace"),
    {.kind = Kind::Optional,
     .value = "ACCOUNTS",
     .labelKey = "AccountsE",
     .source = &OwnerListInput::accounts},
    {.kind = Kind::Optional,
     .value = "PASSWORDMAINADMIN",
     .labelKey = "PasswordMainAdminE",
     .source = &OwnerListInput::mainAdminPassword},

    field("MOTHERBOARDNAME", "MotherboardNameE", "MemoZakladniDeskaJmeno"),
    field("MOTHERBOARDBIOS", "MotherboardBIOSE", "MemoZakladniDeskaBIOS"),
    field("CHIPSETNAME", "ChipsetNameE", "MemoCipsetJmeno"),
    field("CHIPSETDRIVERS", "ChipsetDriversE", "MemoCipsetVerze"),
    field("GRAPHICCARDNAME", "GraphicCardNameE", "MemoGrafikaJmeno"),
    field("GRAPHICCARDDRIVERS", "GraphicCardDriversE", "MemoGrafikaVerze"),
    {Kind::Field,
     "GRAPHICCARDMEMORY",
     "GraphicCardMemoryE",
     {"MemoGrafikaPamet"},
     nullptr,
     Compose::Suffix,
     "MB"},
    field("GRAPHICCARDCONNECTOR", "GraphicCardConnectorE", "CBGrafickaKartaKonektor", "_GrafikaKonektor.ext"),
    field("CDDVD1NAME", "CDDVD1NameE", "MemoCDDVD1Jmeno"),
    field("CDDVD2NAME", "CDDVD2NameE", "MemoCDDVD2Jmeno"),
    field("CDDVD1FW", "CDDVD1FWE", "MemoCDDVD1FW"),
    field("CDDVD2FW", "CDDVD2FWE", "MemoCDDVD2FW"),
    field("NETWORKCARD", "NetworkCardE", "MemoSitovaKarta", "_SitovaKarta.ext"),
    field("MAC", "MACE", "MemoMAC", "_MAC.ext"),
    field("NAMEPC", "NamePCE", "MemoNazevPocitace", "_NazevPocitace.ext"),
    field("DOMAIN", "DomainE", "MemoDomena", "_Domena.ext"),
    field("GROUP", "GroupE", "MemoSkupina", "_Skupina.ext"),
    field("IP", "IPE", "MemoIPAdresa", "_IP.ext"),
    field("MASK", "MaskE", "MemoMaska", "_Maska.ext"),
    {Kind::Dhcp, "DHCPYES", "DHCPYes"},

    {Kind::Field, "CPU", "CPUE", {"CBCPU"}, "_CPU.ext", Compose::DualCore, "_CPUDualCore.ini"},
    {Kind::Field,
     "CPUFREQUENCY",
     "CPUFrequencyE",
     {"MemoCPUFrekvence"},
     "_CPUFrekvence.ext",
     Compose::Suffix,
     " GHz"},
    field("CPUTYPE", "CPUTypeE", "MemoCPUTyp", "_CPUTyp.ext"),
    {Kind::Field,
     "L2 CACHETEXT",
     nullptr,
     {"CBCPUL2Cache"},
     "_CPUL2Cache.ext",
     Compose::Plain,
     nullptr,
     "L2 CACHE"},
    field("CPUSOCKET", "CPUSocketE", "CBCPUPatice", "_CPUPatice.ext"),
    disk("HDD1", "HDD1E",
         {"Memo1Harddisk", "CBRPM1Harddisk", "CBCache1Harddisk", "CBKonektor1Harddisk", "CBRAID1"},
         "_1Harddisk.ext"),
    disk("HDD2", "HDD2E",
         {"Memo2Harddisk", "CBRPM2Harddisk", "CBCache2Harddisk", "CBKonektor2Harddisk", "CBRAID2"},
         "_2Harddisk.ext"),
    disk("HDD3", "HDD3E",
         {"Memo3Harddisk", "CBRPM3Harddisk", "CBCache3Harddisk", "CBKonektor3Harddisk", "CBRAID3"},
         "_3Harddisk.ext"),
    disk("HDD4", "HDD4E",
         {"Memo4Harddisk", "CBRPM4Harddisk", "CBCache4Harddisk", "CBKonektor4Harddisk", "CBRAID4"},
         "_4Harddisk.ext"),
    memory("MEMORY1", "Memory1E", {"Memo1Pamet", "CBTyp1Pamet", "CBRychlost1Pamet"}, "_1Pamet.ext",
           "_1PametTyp.ext"),
    memory("MEMORY2", "Memory2E", {"Memo2Pamet", "CBTyp2Pamet", "CBRychlost2Pamet"}, "_2Pamet.ext",
           "_2PametTyp.ext"),
    memory("MEMORY3", "Memory3E", {"Memo3Pamet", "CBTyp3Pamet", "CBRychlost3Pamet"}, "_3Pamet.ext",
           "_3PametTyp.ext"),
    memory("MEMORY4", "Memory4E", {"Memo4Pamet", "CBTyp4Pamet", "CBRychlost4Pamet"}, "_4Pamet.ext",
           "_4PametTyp.ext"),
    field("AVCARD1", "AVCard1E", "Memo1AVKarta", "_1AVKarta.ext"),
    field("AVCARD2", "AVCard2E", "Memo2AVKarta", "_2AVKarta.ext"),
    field("PLAY", "PlayE", "MemoHerniZarizeni", "_HerniZarizeni.ext"),
    field("MONITOR", "MonitorE", "MemoMonitor", "_Monitor.ext"),
    field("MONITORCONNECTOR", "MonitorConnectorE", "CBMonitorKonektor", "_MonitorKonektor.ext"),
    field("PRINTER", "PrinterE", "MemoTiskarna", "_Tiskarna.ext"),
    field("PRINTERCONNECTOR", "PrinterConnectorE", "CBTiskarnaKonektor", "_TiskarnaKonektor.ext"),
    field("CASE", "CaseE", "MemoCase"),
    field("POWERUPPLY", "PowerSupplyE", "MemoZdroj"),
    field("POWERUPPLYCABLING", "PowerSupplyCablingE", "CBZdrojKabelaz", "_ZdrojKabelaz.ext"),

    {Kind::Heading, "SWHEAD", "SWHead"},
    field("FILEMANAGER", "FileManager", "MemoSouborovyManazer", "_SouborovyManazer.ext"),
    field("PICTUREVIEWER", "PictureViewerE", "MemoProhlizecObrazku", "_ProhlizecObrazku.ext"),
    field("ARCHIVER", "ArchiverE", "MemoArchivator", "_Archivator.ext"),
    field("FIREWALL", "FirewallE", "MemoFirewall", "_Firewall.ext"),
    field("ANTIVIRUS", "AntivirusE", "MemoAntivirus", "_Antivirus.ext"),
    field("OFFICE", "OfficeE", "MemoKancelarskyBalik", "_KancelarskyBalik.ext"),
    field("EXPLORER", "ExplorerE", "MemoProhlizec", "_Prohlizec.ext"),
    field("EMAIL", "EMailE", "MemoEmailovyKlient", "_EmailovyKlient.ext"),
    field("CODECS", "CodecsE", "MemoKodeky", "_Kodeky.ext"),
    field("ASPI", "ASPIE", "MemoASPI", "_ASPI.ext"),
};

// The label of the L2 cache row has no key: it reads the same in every language.
const char* const kL2CacheLabel = "L2 Cache:";

QString lit(const char* text) {
    return QString::fromLatin1(text);
}

QString fieldValue(const Row& row, const OwnerListInput& input) {
    auto textOf = [&input](const char* control) { return input.controls.value(lit(control)); };
    auto exists = [&input](const char* suffix) { return input.existingFiles.contains(lit(suffix)); };

    const bool present = row.file ? exists(row.file) : !textOf(row.controls[0]).isEmpty();
    if (!present)
        return QString::fromLatin1(OwnerListValues::notAvailable);

    QString value = textOf(row.controls[0]);
    switch (row.compose) {
    case Compose::Plain:
        break;
    case Compose::Suffix:
        value += lit(row.extra);
        break;
    case Compose::DualCore:
        if (exists(row.extra))
            value += QStringLiteral(" Dual Core");
        break;
    case Compose::JoinTyped:
        if (!exists(row.extra))
            break;
        [[fallthrough]];
    case Compose::Join:
        for (std::size_t i = 1; i < row.controls.size() && row.controls[i]; ++i)
            value += QStringLiteral("  ") + textOf(row.controls[i]);
        break;
    }
    return value;
}

// A control's text as the window shows it, from the record: a choice list's
// shown text by the list's rules. The build date's text is that of the
// hidden memo the report reads.
QString shownText(const OwnerRecordValue& record, const QString& control) {
    const OwnerField* field = control == QLatin1String("Memo1")
                                  ? OwnerFields::bySuffix(QStringLiteral("_Sestaveno.ext"))
                                  : OwnerFields::byControl(control);
    Q_ASSERT(field);
    if (!field)
        return QString();
    if (field->isChoice())
        return ChoiceLists::listFor(control)->shownText(record[*field]);
    return record[*field].text;
}

} // namespace

namespace OwnerListValues {

ReportVariables variables(const OwnerListInput& input, const QHash<QString, QString>& labels) {
    const QString na = QString::fromLatin1(notAvailable);
    ReportVariables vars;
    for (const Row& row : kRows) {
        const QString label = row.labelKey ? ExportTexts::text(labels, row.labelKey) : lit(kL2CacheLabel);
        switch (row.kind) {
        case Kind::Heading:
            vars.set(lit(row.value), label);
            continue;
        case Kind::Dhcp:
            vars.set(lit(row.value), input.dhcpChecked ? label : QString());
            continue;
        default:
            break;
        }
        vars.set(row.label ? lit(row.label) : lit(row.value) + QLatin1Char('E'), label);
        QString value;
        switch (row.kind) {
        case Kind::Optional:
            value = (input.*row.source).value_or(na);
            break;
        case Kind::Notes:
            value = input.includeNotes ? (input.*row.source).value_or(na) : na;
            break;
        default:
            value = fieldValue(row, input);
            break;
        }
        vars.set(lit(row.value), value);
    }
    return vars;
}

void readRecord(const OwnerRecordValue& record, OwnerListInput& input) {
    for (const QString& name : controlNames())
        input.controls.insert(name, shownText(record, name));
    // The address fields' partner flag is the DHCP box's state.
    input.dhcpChecked = record.field(QStringLiteral("MemoIPAdresa")).partner;
}

QStringList controlNames() {
    QStringList names;
    for (const Row& row : kRows)
        for (const char* control : row.controls)
            if (control)
                names.append(lit(control));
    return names;
}

QStringList fileSuffixes() {
    QStringList suffixes;
    for (const Row& row : kRows) {
        if (row.kind != Kind::Field)
            continue;
        if (row.file)
            suffixes.append(lit(row.file));
        if (row.extra && row.compose != Compose::Suffix)
            suffixes.append(lit(row.extra));
    }
    return suffixes;
}

} // namespace OwnerListValues
