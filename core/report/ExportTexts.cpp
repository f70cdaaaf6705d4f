/*
 * Holds the built-in texts of the export report, plus the print command's message, as rows of
 * section, key, text, an empty field and a property, each row marked Held. table() copies the rows
 * into a TextTable. A static registration hands that function to TextTableRegistry under the name
 * "ExportTexts". text() passes the loaded texts, this table and a key to keptText.
 */
#include "core/report/ExportTexts.h"
#include "common/TextTableRegistry.h"

#include <iterator>

namespace {

// Every row uses this one property, so the short name keeps the rows readable.
constexpr TextProperty H = TextProperty::Held;

// The rows follow the report's order in groups. Each key must match the key in the text files
// exactly, as the FileManager row shows, so a key is not renamed here alone. The last row sits in
// the Dialogs section, not Export, so the table spans two sections.
const TextEntry kTexts[] = {
    // Headings and the DHCP line.
    {"Export", "ContactAdminHead", "KONTAKTNÍ ÚDAJE ADMINISTRÁTORA", "", H},
    {"Export", "ContactOwnerHead", "KONTAKTNÍ ÚDAJE ZÁKAZNÍKA", "", H},
    {"Export", "OSHWHead", "INFORMACE O OPERAČNÍM SYSTÉMU A HARDWARU", "", H},
    {"Export", "SWHead", "INFORMACE O SOFTWARU", "", H},
    {"Export", "DHCPYes", "Síťové informace přidělovány DHCP serverem.", "", H},
    // Administrator contact.
    {"Export", "NameAdminE", "Jméno a příjmení:", "", H},
    {"Export", "PhoneAdminE", "Telefon:", "", H},
    {"Export", "EMailAdminE", "E-mail:", "", H},
    {"Export", "WebAdminE", "Internetové stránky:", "", H},
    // Customer contact.
    {"Export", "PCOwnerE", "Majitel PC:", "", H},
    {"Export", "PhoneOwnerE", "Telefon na majitele PC:", "", H},
    {"Export", "AddressOwnerE", "Adresa (firmy):", "", H},
    {"Export", "DepartOwnerE", "Oddělení:", "", H},
    {"Export", "BuildOwnerE", "Datum sestavení PC:", "", H},
    {"Export", "NotesOwnerE", "Poznámky:", "", H},
    // Operating system.
    {"Export", "OSE", "Operační systém:", "", H},
    {"Export", "SPE", "Service Pack:", "", H},
    {"Export", "OSSerialE", "Product Key systému Windows:", "", H},
    {"Export", "WUE", "Poslední datum Windows Update:", "", H},
    {"Export", "PCTypeE", "Typ počítače:", "", H},
    {"Export", "AccountsE", "Uživatelské profily:", "", H},
    {"Export", "PasswordMainAdminE", "Heslo hlavního administrátora:", "", H},
    // Hardware on page 1.
    {"Export", "MotherboardNameE", "Jméno základní desky:", "", H},
    {"Export", "MotherboardBIOSE", "Verze BIOSu základní desky:", "", H},
    {"Export", "ChipsetNameE", "Jméno čipové sady:", "", H},
    {"Export", "ChipsetDriversE", "Verze ovladačů čipové sady:", "", H},
    {"Export", "GraphicCardNameE", "Jméno grafické karty:", "", H},
    {"Export", "GraphicCardDriversE", "Verze ovladačů grafické karty:", "", H},
    {"Export", "GraphicCardMemoryE", "Paměť grafické karty:", "", H},
    {"Export", "GraphicCardConnectorE", "Konektor grafické karty:", "", H},
    {"Export", "CDDVD1NameE", "Jméno první CD/DVD jednotky:", "", H},
    {"Export", "CDDVD2NameE", "Jméno druhé CD/DVD jednotky:", "", H},
    {"Export", "CDDVD1FWE", "Verze firmwaru první CD/DVD jednotky:", "", H},
    {"Export", "CDDVD2FWE", "Verze firmwaru druhé CD/DVD jednotky:", "", H},
    {"Export", "NetworkCardE", "Síťová karta:", "", H},
    {"Export", "MACE", "MAC adresa síťové karty:", "", H},
    {"Export", "NamePCE", "Název počítače v síti:", "", H},
    {"Export", "DomainE", "Název domény:", "", H},
    {"Export", "GroupE", "Název skupiny:", "", H},
    {"Export", "IPE", "IP adresa:", "", H},
    {"Export", "MaskE", "Maska:", "", H},
    // Processor and single components.
    {"Export", "CPUE", "CPU:", "", H},
    {"Export", "CPUFrequencyE", "Frekvence CPU:", "", H},
    {"Export", "CPUTypeE", "Typ CPU:", "", H},
    {"Export", "CPUSocketE", "Patice:", "", H},
    {"Export", "AVCard1E", "1. multimediální karta:", "", H},
    {"Export", "AVCard2E", "2. multimediální karta:", "", H},
    {"Export", "PlayE", "Herní zařízení:", "", H},
    {"Export", "MonitorE", "Monitor:", "", H},
    {"Export", "MonitorConnectorE", "Konektor monitoru:", "", H},
    {"Export", "PrinterE", "Tiskárna:", "", H},
    {"Export", "PrinterConnectorE", "Konektor tiskárny:", "", H},
    {"Export", "CaseE", "Case:", "", H},
    {"Export", "PowerSupplyE", "Napájecí zdroj:", "", H},
    {"Export", "PowerSupplyCablingE", "Kabeláž zdroje:", "", H},
    // Hard disks and memory modules.
    {"Export", "HDD1E", "1. harddisk:", "", H},
    {"Export", "HDD2E", "2. harddisk:", "", H},
    {"Export", "HDD3E", "3. harddisk:", "", H},
    {"Export", "HDD4E", "4. harddisk:", "", H},
    {"Export", "Memory1E", "1. paměť:", "", H},
    {"Export", "Memory2E", "2. paměť:", "", H},
    {"Export", "Memory3E", "3. paměť:", "", H},
    {"Export", "Memory4E", "4. paměť:", "", H},
    // Software; the file manager's key has no trailing E in the shipped files.
    {"Export", "FileManager", "Souborový manažer:", "", H},
    {"Export", "PictureViewerE", "Prohlížeč obrázků:", "", H},
    {"Export", "ArchiverE", "Archivátor:", "", H},
    {"Export", "FirewallE", "Firewall:", "", H},
    {"Export", "AntivirusE", "Antivirus:", "", H},
    {"Export", "OfficeE", "Kancelářský balík:", "", H},
    {"Export", "ExplorerE", "Webový prohlížeč:", "", H},
    {"Export", "EMailE", "E-mailový klient:", "", H},
    {"Export", "CodecsE", "Kodeky:", "", H},
    {"Export", "ASPIE", "Verze ASPI:", "", H},
    // Messages of the print command.
    {"Dialogs", "PrintNoPrinter", "Není nainstalována žádná tiskárna. Seznam nelze vytisknout.", "", H},
};

} // namespace

namespace ExportTexts {

TextTable table() {
    // A new TextTable is built from every row on each call, including each call of text() below.
    return TextTable(std::begin(kTexts), std::end(kTexts));
}

// Registered when this file's statics are initialized; the name string is what the registry knows
// the table by.
static const TextTableRegistry::Registration registration("ExportTexts", &ExportTexts::table);

QString text(const QHash<QString, QString>& texts, const char* key) {
    // key is a plain C string.
    return keptText(texts, table(), key);
}

} // namespace ExportTexts
