#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The owner record's field files: one table, in the order of the write
// pass, that every writer, reader and deleter of the record follows, and
// that the loading and Edit walk in orders taken from it. Each file is
// folder + owner name + suffix (OwnerRecord::path). A new field is one row
// here, its control, named as the row says, in the main window's form, and
// its texts (ARCHITECTURE.md, "A new field file of the record").

// How the write pass treats a field.
enum class FieldKind {
    OwnerList,       // the owner-list file in DocumentsFolder: always written
    Memo,            // text: written when non-empty, deleted when empty
    UpperMemo,       // the memo upper-cased first, then as Memo
    Choice,          // chosen item + CR LF; no choice or the placeholder keeps the file
    DependentChoice, // Choice, only while the component's name memo is non-empty
    CheckBoxFlag,    // presence: box checked writes the memo (even empty), unchecked deletes
    AddressFlag,     // presence: CBDHCP unchecked writes the memo (even empty), checked deletes
    Radio,           // checked and non-empty writes, checked and empty keeps, unchecked deletes
    BuildDate,       // "d.m.yyyy" CR LF through Memo1, only while a build date is set
    IniFlag,         // _CPUDualCore.ini, [DualCore] Checked=1 while the box is checked
};

// What a reader takes from a field file.
enum class ReadRule {
    OwnerName,     // the whole content is the owner name
    MemoText,      // the whole content, line breaks CR LF; missing: empty
    ChoiceLine,    // the first line, compared exactly with the fixed items
    SoftwareFlag,  // present: box checked, memo = content; missing: unchecked, empty
    DomainOrGroup, // _Domena.ext first, _Skupina.ext second; the later present one wins
    Address,       // either present: CBDHCP unchecked; both missing: checked
    BuildDate,     // content without trailing blanks and line breaks, "d.m.yyyy"
    DualCore,      // [DualCore] Checked as yes/no, read only when _CPU.ext exists
};

// How the printed owner list shows a field (core/report/OwnerListValues).
enum class PrintRule {
    None,           // not printed
    IfStored,       // a row of its own: the shown text while the field's file exists, else "N/A"
    IfNotEmpty,     // a row of its own: the shown text while it is not empty, else "N/A"
    Joined,         // two blanks and the shown text at the end of another row's value
    JoinedIfStored, // as Joined while the field's file exists; without it that value ends here
    Mark,           // its unit at the end of another row's value while the field's file exists
};

// A field on the printed owner list. A field with a row of its own names
// the row's variables, which the list's layout places; its label's text
// comes from section Export of the language files.
struct PrintedAs {
    PrintRule rule = PrintRule::None;
    const char* value = "";    // the row's value variable ("PHONEOWNER"); the label's is this + "E"
    const char* labelKey = ""; // the label's key in section Export ("PhoneOwnerE")
    const char* unit = "";     // after the shown text ("MB", " GHz"); a Mark's whole text
    const char* into = "";     // Joined, Mark: the control whose row it goes into; "" the partner
    // A label that no language changes: its variable and text, in place of labelKey.
    const char* fixedLabel = "";
    const char* fixedLabelText = "";
};

// One row of the field table. The table's order is the write pass's; the
// loading and Edit's walk follow it too, except where a row says otherwise
// by naming the control it comes after.
struct OwnerField {
    const char* suffix;  // "_Telefon.ext"
    const char* control; // the control that holds the value
    FieldKind kind;
    ReadRule read;
    const char* partner = ""; // check box, radio button or name memo the rule depends on
    const char* slot = "";    // ComponentSlot key when this is a slot's key file
    // On the owner group: Edit enables it before its walk of the tab sheets.
    bool ownerGroup = false;
    // Loading takes this row right after the row of that control (where
    // one file's rule depends on another's).
    const char* loadedAfter = "";
    // Edit's walk takes this row's control right after that input.
    const char* editedAfter = "";
    // Edit enables the partner (a software box, the DHCP box, a radio
    // button) at the row's turn, before the row's control.
    bool partnerEditedFirst = false;
    // Whether and where the printed owner list shows the field.
    PrintedAs print = {};

    // The row's place in the table: 0 for the owner-list file, 1 for the
    // first field file of the write pass...
    size_t index() const;
    QString suffixText() const { return QString::fromLatin1(suffix); }
    QString controlName() const { return QString::fromLatin1(control); }
    bool isChoice() const { return kind == FieldKind::Choice || kind == FieldKind::DependentChoice; }
    // Text fields whose file holds the memo's text (memos and presence flags).
    bool holdsMemoText() const;
};

// One input in Edit's walk: a field's control, or the partner it carries.
struct EditInput {
    const OwnerField* field;
    bool partner; // the field's partner rather than its control

    QString controlName() const {
        return partner ? QString::fromLatin1(field->partner) : field->controlName();
    }
};

namespace OwnerFields {

// clang-format off
// The field table: the rows in the order of the write pass. The loading
// and Edit's walk take them in the same order but where a row says
// otherwise (see OwnerField); the printed owner list shows the fields as
// their rows say. A new field is a row here and its control, named as the
// row says, in the main window's form (record/TFormHlavni.ui).
inline constexpr auto kTable = std::to_array<OwnerField>({
    {.suffix = "_Majitel.maj", .control = "MemoMajitel", .kind = FieldKind::OwnerList, .read = ReadRule::OwnerName, .ownerGroup = true, .print = {PrintRule::IfNotEmpty, "PCOWNER", "PCOwnerE"}},
    {.suffix = "_Telefon.ext", .control = "MemoTelefon", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .ownerGroup = true, .print = {PrintRule::IfNotEmpty, "PHONEOWNER", "PhoneOwnerE"}},
    {.suffix = "_Firma.ext", .control = "MemoAdresaFirmy", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .ownerGroup = true, .print = {PrintRule::IfNotEmpty, "ADDRESSOWNER", "AddressOwnerE"}},
    {.suffix = "_Oddeleni.ext", .control = "MemoOddeleni", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .ownerGroup = true, .print = {PrintRule::IfNotEmpty, "DEPARTOWNER", "DepartOwnerE"}},
    {.suffix = "_Sestaveno.ext", .control = "DatePickerSestaveno", .kind = FieldKind::BuildDate, .read = ReadRule::BuildDate, .partner = "BtnNastaveniSestaveni", .ownerGroup = true, .print = {PrintRule::IfStored, "BUILDOWNER", "BuildOwnerE"}},
    {.suffix = "_OS.ext", .control = "CBOS", .kind = FieldKind::Choice, .read = ReadRule::ChoiceLine, .print = {PrintRule::IfNotEmpty, "OS", "OSE"}},
    {.suffix = "_SP.ext", .control = "MemoSP", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "SP", "SPE"}},
    {.suffix = "_WU.ext", .control = "MemoWU", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "WU", "WUE"}},
    {.suffix = "_SerioveCisloOS.ext", .control = "MemoOSSerial", .kind = FieldKind::UpperMemo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "OSSERIAL", "OSSerialE"}},
    {.suffix = "_TypPC.ext", .control = "CBTypPocitace", .kind = FieldKind::Choice, .read = ReadRule::ChoiceLine, .print = {PrintRule::IfNotEmpty, "PCTYPE", "PCTypeE"}},
    {.suffix = "_ZDJmeno.ext", .control = "MemoZakladniDeskaJmeno", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "ZakladniDeska", .print = {PrintRule::IfNotEmpty, "MOTHERBOARDNAME", "MotherboardNameE"}},
    {.suffix = "_ZDBIOS.ext", .control = "MemoZakladniDeskaBIOS", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "MOTHERBOARDBIOS", "MotherboardBIOSE"}},
    {.suffix = "_CipsetJmeno.ext", .control = "MemoCipsetJmeno", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "CHIPSETNAME", "ChipsetNameE"}},
    {.suffix = "_CipsetVerze.ext", .control = "MemoCipsetVerze", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "CHIPSETDRIVERS", "ChipsetDriversE"}},
    {.suffix = "_GrafikaJmeno.ext", .control = "MemoGrafikaJmeno", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "GrafickaKarta", .print = {PrintRule::IfNotEmpty, "GRAPHICCARDNAME", "GraphicCardNameE"}},
    {.suffix = "_GrafikaKonektor.ext", .control = "CBGrafickaKartaKonektor", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "MemoGrafikaJmeno", .loadedAfter = "MemoGrafikaVerze", .editedAfter = "MemoGrafikaPamet", .print = {PrintRule::IfStored, "GRAPHICCARDCONNECTOR", "GraphicCardConnectorE"}},
    {.suffix = "_GrafikaVerze.ext", .control = "MemoGrafikaVerze", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "GRAPHICCARDDRIVERS", "GraphicCardDriversE"}},
    {.suffix = "_GrafikaPamet.ext", .control = "MemoGrafikaPamet", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "GRAPHICCARDMEMORY", "GraphicCardMemoryE", "MB"}},
    {.suffix = "_CDDVD1Jmeno.ext", .control = "MemoCDDVD1Jmeno", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "1CDDVD", .print = {PrintRule::IfNotEmpty, "CDDVD1NAME", "CDDVD1NameE"}},
    {.suffix = "_CDDVD2Jmeno.ext", .control = "MemoCDDVD2Jmeno", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "2CDDVD", .print = {PrintRule::IfNotEmpty, "CDDVD2NAME", "CDDVD2NameE"}},
    {.suffix = "_CDDVD1FW.ext", .control = "MemoCDDVD1FW", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "CDDVD1FW", "CDDVD1FWE"}},
    {.suffix = "_CDDVD2FW.ext", .control = "MemoCDDVD2FW", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfNotEmpty, "CDDVD2FW", "CDDVD2FWE"}},
    {.suffix = "_SitovaKarta.ext", .control = "MemoSitovaKarta", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfStored, "NETWORKCARD", "NetworkCardE"}},
    {.suffix = "_MAC.ext", .control = "MemoMAC", .kind = FieldKind::UpperMemo, .read = ReadRule::MemoText, .slot = "SitovaKarta", .print = {PrintRule::IfStored, "MAC", "MACE"}},
    {.suffix = "_SouborovyManazer.ext", .control = "MemoSouborovyManazer", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBSouborovyManazer", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "FILEMANAGER", "FileManager"}},
    {.suffix = "_ProhlizecObrazku.ext", .control = "MemoProhlizecObrazku", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBProhlizecObrazku", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "PICTUREVIEWER", "PictureViewerE"}},
    {.suffix = "_Archivator.ext", .control = "MemoArchivator", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBArchivator", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "ARCHIVER", "ArchiverE"}},
    {.suffix = "_Firewall.ext", .control = "MemoFirewall", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBFirewall", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "FIREWALL", "FirewallE"}},
    {.suffix = "_Antivirus.ext", .control = "MemoAntivirus", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBAntivirus", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "ANTIVIRUS", "AntivirusE"}},
    {.suffix = "_KancelarskyBalik.ext", .control = "MemoKancelarskyBalik", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBKancelarskyBalik", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "OFFICE", "OfficeE"}},
    {.suffix = "_Prohlizec.ext", .control = "MemoProhlizec", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBProhlizec", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "EXPLORER", "ExplorerE"}},
    {.suffix = "_EmailovyKlient.ext", .control = "MemoEmailovyKlient", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBEmailovyKlient", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "EMAIL", "EMailE"}},
    {.suffix = "_Kodeky.ext", .control = "MemoKodeky", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBKodeky", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "CODECS", "CodecsE"}},
    {.suffix = "_ASPI.ext", .control = "MemoASPI", .kind = FieldKind::CheckBoxFlag, .read = ReadRule::SoftwareFlag, .partner = "CBASPI", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "ASPI", "ASPIE"}},
    {.suffix = "_IP.ext", .control = "MemoIPAdresa", .kind = FieldKind::AddressFlag, .read = ReadRule::Address, .partner = "CBDHCP", .loadedAfter = "MemoSkupina", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "IP", "IPE"}},
    {.suffix = "_Maska.ext", .control = "MemoMaska", .kind = FieldKind::AddressFlag, .read = ReadRule::Address, .partner = "CBDHCP", .loadedAfter = "MemoIPAdresa", .print = {PrintRule::IfStored, "MASK", "MaskE"}},
    {.suffix = "_NazevPocitace.ext", .control = "MemoNazevPocitace", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfStored, "NAMEPC", "NamePCE"}},
    {.suffix = "_Domena.ext", .control = "MemoDomena", .kind = FieldKind::Radio, .read = ReadRule::DomainOrGroup, .partner = "RBDomena", .editedAfter = "RBSkupina", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "DOMAIN", "DomainE"}},
    {.suffix = "_Skupina.ext", .control = "MemoSkupina", .kind = FieldKind::Radio, .read = ReadRule::DomainOrGroup, .partner = "RBSkupina", .partnerEditedFirst = true, .print = {PrintRule::IfStored, "GROUP", "GroupE"}},
    {.suffix = "_CPU.ext", .control = "CBCPU", .kind = FieldKind::Choice, .read = ReadRule::ChoiceLine, .slot = "CPU", .print = {PrintRule::IfStored, "CPU", "CPUE"}},
    {.suffix = "_CPUDualCore.ini", .control = "CBDualCore", .kind = FieldKind::IniFlag, .read = ReadRule::DualCore, .print = {.rule = PrintRule::Mark, .unit = " Dual Core", .into = "CBCPU"}},
    {.suffix = "_CPUFrekvence.ext", .control = "MemoCPUFrekvence", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfStored, "CPUFREQUENCY", "CPUFrequencyE", " GHz"}},
    {.suffix = "_CPUTyp.ext", .control = "MemoCPUTyp", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .print = {PrintRule::IfStored, "CPUTYPE", "CPUTypeE"}},
    {.suffix = "_CPUL2Cache.ext", .control = "CBCPUL2Cache", .kind = FieldKind::Choice, .read = ReadRule::ChoiceLine, .print = {.rule = PrintRule::IfStored, .value = "L2 CACHETEXT", .fixedLabel = "L2 CACHE", .fixedLabelText = "L2 Cache:"}},
    {.suffix = "_CPUPatice.ext", .control = "CBCPUPatice", .kind = FieldKind::Choice, .read = ReadRule::ChoiceLine, .print = {PrintRule::IfStored, "CPUSOCKET", "CPUSocketE"}},
    {.suffix = "_1Harddisk.ext", .control = "Memo1Harddisk", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "1Harddisk", .print = {PrintRule::IfStored, "HDD1", "HDD1E"}},
    {.suffix = "_1HarddiskRPM.ext", .control = "CBRPM1Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo1Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_1HarddiskCache.ext", .control = "CBCache1Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo1Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_1HarddiskKonektor.ext", .control = "CBKonektor1Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo1Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_RAID1.ext", .control = "CBRAID1", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo1Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_2Harddisk.ext", .control = "Memo2Harddisk", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "2Harddisk", .print = {PrintRule::IfStored, "HDD2", "HDD2E"}},
    {.suffix = "_2HarddiskRPM.ext", .control = "CBRPM2Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo2Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_2HarddiskCache.ext", .control = "CBCache2Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo2Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_2HarddiskKonektor.ext", .control = "CBKonektor2Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo2Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_RAID2.ext", .control = "CBRAID2", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo2Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_3Harddisk.ext", .control = "Memo3Harddisk", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "3Harddisk", .print = {PrintRule::IfStored, "HDD3", "HDD3E"}},
    {.suffix = "_3HarddiskRPM.ext", .control = "CBRPM3Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo3Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_3HarddiskCache.ext", .control = "CBCache3Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo3Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_3HarddiskKonektor.ext", .control = "CBKonektor3Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo3Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_RAID3.ext", .control = "CBRAID3", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo3Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_4Harddisk.ext", .control = "Memo4Harddisk", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "4Harddisk", .print = {PrintRule::IfStored, "HDD4", "HDD4E"}},
    {.suffix = "_4HarddiskRPM.ext", .control = "CBRPM4Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo4Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_4HarddiskCache.ext", .control = "CBCache4Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo4Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_4HarddiskKonektor.ext", .control = "CBKonektor4Harddisk", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo4Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_RAID4.ext", .control = "CBRAID4", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo4Harddisk", .print = {PrintRule::Joined}},
    {.suffix = "_1Pamet.ext", .control = "Memo1Pamet", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "1Pamet", .print = {PrintRule::IfStored, "MEMORY1", "Memory1E"}},
    {.suffix = "_1PametTyp.ext", .control = "CBTyp1Pamet", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo1Pamet", .print = {PrintRule::JoinedIfStored}},
    {.suffix = "_1PametRychlost.ext", .control = "CBRychlost1Pamet", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo1Pamet", .print = {PrintRule::Joined}},
    {.suffix = "_2Pamet.ext", .control = "Memo2Pamet", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "2Pamet", .print = {PrintRule::IfStored, "MEMORY2", "Memory2E"}},
    {.suffix = "_2PametTyp.ext", .control = "CBTyp2Pamet", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo2Pamet", .print = {PrintRule::JoinedIfStored}},
    {.suffix = "_2PametRychlost.ext", .control = "CBRychlost2Pamet", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo2Pamet", .print = {PrintRule::Joined}},
    {.suffix = "_3Pamet.ext", .control = "Memo3Pamet", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "3Pamet", .print = {PrintRule::IfStored, "MEMORY3", "Memory3E"}},
    {.suffix = "_3PametTyp.ext", .control = "CBTyp3Pamet", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo3Pamet", .print = {PrintRule::JoinedIfStored}},
    {.suffix = "_3PametRychlost.ext", .control = "CBRychlost3Pamet", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo3Pamet", .print = {PrintRule::Joined}},
    {.suffix = "_4Pamet.ext", .control = "Memo4Pamet", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "4Pamet", .print = {PrintRule::IfStored, "MEMORY4", "Memory4E"}},
    {.suffix = "_4PametTyp.ext", .control = "CBTyp4Pamet", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo4Pamet", .print = {PrintRule::JoinedIfStored}},
    {.suffix = "_4PametRychlost.ext", .control = "CBRychlost4Pamet", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "Memo4Pamet", .print = {PrintRule::Joined}},
    {.suffix = "_1AVKarta.ext", .control = "Memo1AVKarta", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "1AVKarta", .print = {PrintRule::IfStored, "AVCARD1", "AVCard1E"}},
    {.suffix = "_2AVKarta.ext", .control = "Memo2AVKarta", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "2AVKarta", .print = {PrintRule::IfStored, "AVCARD2", "AVCard2E"}},
    {.suffix = "_HerniZarizeni.ext", .control = "MemoHerniZarizeni", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "HerniZarizeni", .print = {PrintRule::IfStored, "PLAY", "PlayE"}},
    {.suffix = "_Monitor.ext", .control = "MemoMonitor", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "Monitor", .print = {PrintRule::IfStored, "MONITOR", "MonitorE"}},
    {.suffix = "_MonitorKonektor.ext", .control = "CBMonitorKonektor", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "MemoMonitor", .print = {PrintRule::IfStored, "MONITORCONNECTOR", "MonitorConnectorE"}},
    {.suffix = "_Tiskarna.ext", .control = "MemoTiskarna", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "Tiskarna", .print = {PrintRule::IfStored, "PRINTER", "PrinterE"}},
    {.suffix = "_TiskarnaKonektor.ext", .control = "CBTiskarnaKonektor", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "MemoTiskarna", .print = {PrintRule::IfStored, "PRINTERCONNECTOR", "PrinterConnectorE"}},
    {.suffix = "_Case.ext", .control = "MemoCase", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "Case", .print = {PrintRule::IfNotEmpty, "CASE", "CaseE"}},
    {.suffix = "_Zdroj.ext", .control = "MemoZdroj", .kind = FieldKind::Memo, .read = ReadRule::MemoText, .slot = "Zdroj", .print = {PrintRule::IfNotEmpty, "POWERUPPLY", "PowerSupplyE"}},
    {.suffix = "_ZdrojKabelaz.ext", .control = "CBZdrojKabelaz", .kind = FieldKind::DependentChoice, .read = ReadRule::ChoiceLine, .partner = "MemoZdroj", .print = {PrintRule::IfStored, "POWERUPPLYCABLING", "PowerSupplyCablingE"}},
});
// clang-format on

inline constexpr int FieldCount = int(kTable.size());
inline constexpr int DetailFileCount = 90;
inline constexpr int RecordFileCount = FieldCount + DetailFileCount;

// The fields in write order (kTable).
const std::array<OwnerField, FieldCount>& fields();
// The field files of DataFolder in the loading order: the table's, each
// row with loadedAfter right after the row it names.
const std::vector<const OwnerField*>& readOrder();
// The inputs Edit walks, in its order: the table's rows but the owner
// group's, each partner edited first before its row's control, each row
// with editedAfter right after the input it names.
const std::vector<EditInput>& editOrder();
const OwnerField* byControl(const QString& control);
const OwnerField* bySuffix(const QString& suffix);

// The detail windows' files of one owner (DataFolder), in the deletion
// order: the six owner files, then warranty dates, warranty options,
// serial numbers and notes of the 21 slots.
QStringList detailSuffixes();
// Every suffix of DataFolder that belongs to the record, in the deletion
// order: the table's but the owner-list file, then the detail files.
QStringList dataSuffixes();

// Byte forms of the record files.
QString memoFileText(const QString& widgetText); // CR LF between lines, none after the last
QString choiceFileText(const QString& item);     // the item + CR LF
QString buildDateFileText(const QDate& date);    // "d.m.yyyy" + CR LF
QString dualCoreFileText();                      // "[DualCore]" CR LF "Checked=1" CR LF

// Reading rules on file contents.
QString memoFromFile(const QString& fileText);   // widget text ("\n" between lines)
QString choiceFromFile(const QString& fileText); // the first line
// The build-date text: the content without trailing blanks and line breaks.
QString buildDateText(const QString& fileText);
// The build date, or nothing when the text does not parse.
std::optional<QDate> buildDateFromFile(const QString& fileText);
bool dualCoreFromFile(const QString& fileText);

} // namespace OwnerFields
