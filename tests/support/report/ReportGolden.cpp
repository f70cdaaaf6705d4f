/*
 * Builds owner-list inputs and the record values that match them, for report tests. fullRecord
 * fills nearly every control and adds the side-file names, the DHCP state and the print-only
 * extras. nameOnly leaves every control the list reads empty except the owner. record converts an
 * input into an OwnerRecordValue by calling setShown for each of OwnerListValues::controlNames()
 * and then setDhcp. Tests can also call those two directly to change a record they built.
 * valueRows gives the number of value rows a list is expected to have.
 */
#include "support/report/ReportGolden.h"

#include "core/record/ChoiceLists.h"
#include "core/record/OwnerFields.h"
#include "core/report/OwnerListValues.h"

namespace ReportGolden {

// Some drop-down texts are dashed strings, such as CBRPM2Harddisk's and CBTyp2Pamet's. They are
// stored here exactly as shown, and setShown later decides whether each one equals its list's
// placeholder. MemoDomena and MemoKodeky are present but empty, and three texts span several
// lines.
OwnerListInput fullRecord() {
    OwnerListInput in;
    const std::pair<const char*, const char*> controls[] = {
        {"MemoMajitel", "Jan Novák"},
        {"MemoTelefon", "+420 777 123 456"},
        {"MemoAdresaFirmy", "Novák a syn s.r.o.\nDlouhá 12\nPraha 1"},
        {"MemoOddeleni", "Účtárna 3"},
        {"Memo1", "15.3.2007"},
        {"CBOS", "Windows XP Professional"},
        {"MemoSP", "SP2"},
        {"MemoWU", "04/2008"},
        {"MemoOSSerial", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY"},
        {"CBTypPocitace", "Desktop/Tower"},
        {"MemoZakladniDeskaJmeno", "ASUSTeK P5B Deluxe"},
        {"MemoZakladniDeskaBIOS", "BIOS 1004 v1.2"},
        {"MemoCipsetJmeno", "Intel P965"},
        {"MemoCipsetVerze", "8.1.1.1010"},
        {"MemoGrafikaJmeno", "NVIDIA GeForce 7600 GS"},
        {"MemoGrafikaVerze", "6.14.11.6921"},
        {"MemoGrafikaPamet", "256"},
        {"CBGrafickaKartaKonektor", "PCI-E x16"},
        {"MemoCDDVD1Jmeno", "PLEXTOR DVDR PX-760A"},
        {"MemoCDDVD2Jmeno", "LITE-ON DVD SOHD-16P9S"},
        {"MemoCDDVD1FW", "1.07"},
        {"MemoCDDVD2FW", "FS0C"},
        {"MemoSitovaKarta", "Marvell Yukon 88E8056"},
        {"MemoMAC", "00-1A-92-3B-4C-5D"},
        {"MemoNazevPocitace", "UCTARNA-PC"},
        {"MemoDomena", ""},
        {"MemoSkupina", "KANCELAR"},
        {"MemoIPAdresa", "192.168.1.20"},
        {"MemoMaska", "255.255.255.0"},
        {"CBCPU", "Intel"},
        {"MemoCPUFrekvence", "2.4"},
        {"MemoCPUTyp", "Core 2 Duo E6600"},
        {"CBCPUL2Cache", "4MB"},
        {"CBCPUPatice", "Intel LGA 775"},
        {"Memo1Harddisk", "250GB, WDC WD2500KS"},
        {"CBRPM1Harddisk", "7200"},
        {"CBCache1Harddisk", "16MB"},
        {"CBKonektor1Harddisk", "S-ATA II"},
        {"CBRAID1", "RAID 1"},
        {"Memo2Harddisk", "250GB, WDC WD2500KS"},
        {"CBRPM2Harddisk", "--------"},
        {"CBCache2Harddisk", "16MB"},
        {"CBKonektor2Harddisk", "S-ATA II"},
        {"CBRAID2", "RAID 1"},
        {"Memo1Pamet", "1GB Kingston"},
        {"CBTyp1Pamet", "DDR II"},
        {"CBRychlost1Pamet", "800 MHz"},
        {"Memo2Pamet", "1GB Kingston"},
        {"CBTyp2Pamet", "-----------------"},
        {"CBRychlost2Pamet", "800 MHz"},
        {"Memo1AVKarta", "Creative SB Audigy 2"},
        {"MemoHerniZarizeni", "Logitech Rumblepad"},
        {"MemoMonitor", "EIZO FlexScan S1910"},
        {"CBMonitorKonektor", "DVI"},
        {"MemoTiskarna", "HP LaserJet 1020"},
        {"CBTiskarnaKonektor", "USB"},
        {"MemoCase", "Chieftec BA-01B"},
        {"MemoZdroj", "Seasonic S12 430W"},
        {"CBZdrojKabelaz", "ATX"},
        {"MemoSouborovyManazer", "Total Commander 7.0"},
        {"MemoArchivator", "7-Zip 4.57"},
        {"MemoAntivirus", "NOD32 2.7"},
        {"MemoKancelarskyBalik", "OpenOffice.org 2.3"},
        {"MemoProhlizec", "Firefox 2.0"},
        {"MemoEmailovyKlient", "Thunderbird 2.0"},
        {"MemoKodeky", ""},
        {"MemoASPI", "4.71"},
    };
    // Control names are plain ASCII, but the texts hold Czech letters and are read as UTF-8 from
    // the source literals.
    for (const auto& [name, text] : controls)
        in.controls.insert(QString::fromLatin1(name), QString::fromUtf8(text));
    // The names of files the print treats as existing. All but _CPUDualCore.ini share the .ext
    // ending.
    const char* files[] = {"_Sestaveno.ext",
                           "_GrafikaKonektor.ext",
                           "_SitovaKarta.ext",
                           "_MAC.ext",
                           "_NazevPocitace.ext",
                           "_Skupina.ext",
                           "_IP.ext",
                           "_Maska.ext",
                           "_CPU.ext",
                           "_CPUDualCore.ini",
                           "_CPUFrekvence.ext",
                           "_CPUTyp.ext",
                           "_CPUL2Cache.ext",
                           "_CPUPatice.ext",
                           "_1Harddisk.ext",
                           "_2Harddisk.ext",
                           "_1Pamet.ext",
                           "_1PametTyp.ext",
                           "_2Pamet.ext",
                           "_1AVKarta.ext",
                           "_HerniZarizeni.ext",
                           "_Monitor.ext",
                           "_MonitorKonektor.ext",
                           "_Tiskarna.ext",
                           "_TiskarnaKonektor.ext",
                           "_ZdrojKabelaz.ext",
                           "_SouborovyManazer.ext",
                           "_Archivator.ext",
                           "_Antivirus.ext",
                           "_KancelarskyBalik.ext",
                           "_Prohlizec.ext",
                           "_EmailovyKlient.ext",
                           "_Kodeky.ext",
                           "_ASPI.ext"};
    for (const char* file : files)
        in.existingFiles.insert(QString::fromLatin1(file));
    // With the box unchecked, record() passes false to setDhcp for the IP address and mask fields.
    in.dhcpChecked = false;
    in.adminName = QStringLiteral("Petr Svoboda");
    in.adminPhone = QStringLiteral("602 111 222");
    in.adminEmail = QStringLiteral("petr@svoboda.example");
    in.adminWeb = QStringLiteral("www.svoboda.example");
    in.notes = QStringLiteral("Záruka na zdroj u prodejce.\nZálohovat každý pátek.");
    in.includeNotes = true;
    // Two account lines joined by a newline.
    in.accounts =
        QStringLiteral("Uživatel: jan Heslo: tajne1 Admin: Ano\nUživatel: host Heslo: bez hesla Admin: Ne");
    in.mainAdminPassword = QStringLiteral("Spravce#2007");
    return in;
}

// Every control name the list reads is entered first with an empty text, and only then is
// MemoMajitel set to the owner. All other input members keep their defaults.
OwnerListInput nameOnly(const QString& owner) {
    OwnerListInput in;
    for (const QString& name : OwnerListValues::controlNames())
        in.controls.insert(name, QString());
    in.controls.insert(QStringLiteral("MemoMajitel"), owner);
    return in;
}

// The field table's row count plus the seven rows listed in the header. With N table rows, a full
// list has N + 7 value rows.
int valueRows() {
    return int(OwnerListValues::fieldRows().size()) + 7;
}

// Names the input lacks read as empty through value(). The owner comes from MemoMajitel even
// though that control is also set through setShown.
OwnerRecordValue record(const OwnerListInput& input) {
    OwnerRecordValue record;
    record.owner = input.controls.value(QStringLiteral("MemoMajitel"));
    for (const QString& name : OwnerListValues::controlNames())
        setShown(record, name, input.controls.value(name));
    setDhcp(record, input.dhcpChecked);
    return record;
}

// Memo1 is stored in the DatePickerSestaveno field and never consults a choice list. Every other
// name is both the field key and the list lookup.
void setShown(OwnerRecordValue& record, const QString& control, const QString& text) {
    const bool buildDate = control == QLatin1String("Memo1");
    FieldValue& value = record.field(buildDate ? QStringLiteral("DatePickerSestaveno") : control);
    const ChoiceList* list = buildDate ? nullptr : ChoiceLists::listFor(control);
    // A drop-down showing its placeholder holds "" for it.
    value.placeholderShown = list && list->hasPlaceholder() && text == list->placeholder();
    value.text = value.placeholderShown ? QString() : text;
}

// Only the partner flags of the IP address and mask fields change; their texts stay as setShown
// left them.
void setDhcp(OwnerRecordValue& record, bool checked) {
    for (const char* address : {"MemoIPAdresa", "MemoMaska"})
        record.field(QLatin1String(address)).partner = checked;
}

} // namespace ReportGolden
