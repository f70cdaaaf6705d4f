/*
 * Holds the main window's texts as tables of rows, each naming a section and key of the language
 * file, a Czech default, the control it lands on and whether it is a caption, a hint or a text
 * held for later. A translation pass walks the main table once. It puts captions and hints onto
 * the window's controls and stores held texts by key. It then fills the export store from a second
 * table and records which window and file it finished with. Later calls read held texts by key,
 * ask whether a window is already translated from a file, or read the start-up texts straight from
 * a file.
 */
#include "record/MainWindowTexts.h"

#include "common/LanguageFile.h"
#include "common/TextTableRegistry.h"
#include "core/report/ExportTexts.h"
#include "widgets/FormControls.h"
#include "widgets/TextTableApply.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <array>

namespace {

// clang-format off
const TextEntry kTexts[] = {
    {"FormHlavni", "MenuExit", "Konec!", "Konec3", TextProperty::Caption},
    {"FormHlavni", "MenuExitHint", "Klikněte na tuto položku pro ukončení programu", "Konec3", TextProperty::Hint},
    {"FormHlavni", "MenuTools", "Nástroje", "Nstroje1", TextProperty::Caption},
    {"FormHlavni", "PrintList", "Tisk seznamu...", "TiskSeznamu", TextProperty::Caption},
    {"FormHlavni", "PrintListHint", "Klikněte na tuto položku pro vytištění seznamu", "TiskSeznamu", TextProperty::Hint},
    {"FormHlavni", "OEMInfo", "oeminfo.ini...", "oeminfoini1", TextProperty::Caption},
    {"FormHlavni", "OEMInfoHint", "Klikněte na tuto položku pro otevření dialogu", "oeminfoini1", TextProperty::Hint},
    {"FormHlavni", "PersonalData", "Osobní údaje...", "Osobndaje1", TextProperty::Caption},
    {"FormHlavni", "PersonalDataHint", "Klikněte na tuto položku pro vložení/úpravu Vašich osobních údajů", "Osobndaje1", TextProperty::Hint},
    {"FormHlavni", "FeeCalculate", "Výpočet odměny...", "Vpoetodmny1", TextProperty::Caption},
    {"FormHlavni", "FeeCalculateHint", "Klikněte na tuto položku pro spočítání částky za Vaší práci", "Vpoetodmny1", TextProperty::Hint},
    {"FormHlavni", "Warranty", "Záruka...", "Zruka1", TextProperty::Caption},
    {"FormHlavni", "WarrantyHint", "Klikněte na tuto položku pro vložení/úpravu záruční doby jednotlivých kusů HW", "Zruka1", TextProperty::Hint},
    {"FormHlavni", "ExportImport", "Export/Import...", "ExportovatImportovat1", TextProperty::Caption},
    {"FormHlavni", "ExportImportHint", "Klikněte na tuto položku pro vytvoření/načtení zálohy", "ExportovatImportovat1", TextProperty::Hint},
    {"FormHlavni", "Import", "Importovat detekovaná data...", "Importovatdetekovandata1", TextProperty::Caption},
    {"FormHlavni", "ImportHint", "Klikněte na tuto položku pro načtení dat z programu Tessaro Detect", "Importovatdetekovandata1", TextProperty::Hint},
    {"FormHlavni", "DeleteAll", "Smazat vše", "Smazatve1", TextProperty::Caption},
    {"FormHlavni", "DeleteAllHint", "Klikněte na tuto položku pro smazání všech majitelů", "Smazatve1", TextProperty::Hint},
    {"FormHlavni", "Settings", "Nastavení...", "Nastaven1", TextProperty::Caption},
    {"FormHlavni", "SettingsHint", "Klikněte na tuto položku pro nastavení programu", "Nastaven1", TextProperty::Hint},
    {"FormHlavni", "MenuImportantLinks", "Důležité odkazy", "Dleitodkazy1", TextProperty::Caption},
    {"FormHlavni", "ImportantLinksIntel", "Ovladače Intel", "OvladaeIntel1", TextProperty::Caption},
    {"FormHlavni", "ImportantLinksVIA", "Ovladače VIA", "OvladaeVIA1", TextProperty::Caption},
    {"FormHlavni", "ImportantLinksnVidia", "Ovladače nVidia", "OvladaenVidia1", TextProperty::Caption},
    {"FormHlavni", "ImportantLinksASPI", "Ovladače ASPI", "OvladaeASPI1", TextProperty::Caption},
    {"FormHlavni", "ImportantLinksATI", "Grafické karty ATI", "GrafickkartyATI1", TextProperty::Caption},
    {"FormHlavni", "ImportantLinksWindowsUpdate", "Windows Update", "WindowsUpdate1", TextProperty::Caption},
    {"FormHlavni", "ImportantLinksExportToPDF", "Export do PDF", "ExportdoPDF1", TextProperty::Caption},
    {"FormHlavni", "MenuHelp", "Nápověda", "Konec1", TextProperty::Caption},
    {"FormHlavni", "HelpTopics", "Témata nápovědy", "Tematanpovdy1", TextProperty::Caption},
    {"FormHlavni", "HelpTopicsHint", "Klikněte na tuto položku pro zobrazení nápovědy", "Tematanpovdy1", TextProperty::Hint},
    {"FormHlavni", "Homepage", "Domovská stránka", "Domovskstrnka1", TextProperty::Caption},
    {"FormHlavni", "HomepageHint", "Klikněte na tuto položku pro navštívení domovské stránky programu", "Domovskstrnka1", TextProperty::Hint},
    {"FormHlavni", "Update", "Aktualizace...", "Aktualizace1", TextProperty::Caption},
    {"FormHlavni", "UpdateHint", "Klikněte na tuto položku pro zjištění, zda neexistuje nová verze programu", "Aktualizace1", TextProperty::Hint},
    {"FormHlavni", "About", "O programu", "Konec2", TextProperty::Caption},
    {"FormHlavni", "AboutHint", "Klikněte na tuto položku pro zobrazení informací o programu", "Konec2", TextProperty::Hint},
    {"FormHlavni", "TabOS", "Operační systém", "TabSheetOS", TextProperty::Caption},
    {"FormHlavni", "TabMotherboard", "Základní deska", "TabSheetZakladniDeska", TextProperty::Caption},
    {"FormHlavni", "TabGraphicCard", "Grafická karta", "TabSheetGrafickaKarta", TextProperty::Caption},
    {"FormHlavni", "TabCDDVD", "CD/DVD", "TabSheetCDDVD", TextProperty::Caption},
    {"FormHlavni", "TabHarddisks", "Harddisky", "TabSheetHarddisk", TextProperty::Caption},
    {"FormHlavni", "TabMemories", "Paměti", "TabSheetPameti", TextProperty::Caption},
    {"FormHlavni", "TabProcessor", "Procesor", "TabSheetProcesor", TextProperty::Caption},
    {"FormHlavni", "TabNetworkCard", "Síťová karta", "TabSheetSitovaKarta", TextProperty::Caption},
    {"FormHlavni", "TabAVGames", "Multimédia a hry", "TabSheetMultimediaAHry", TextProperty::Caption},
    {"FormHlavni", "TabPeripherials", "Periférie", "TabSheetPeriferie", TextProperty::Caption},
    {"FormHlavni", "TabCasePower", "Case a zdroj", "TabSheetCaseAZdroj", TextProperty::Caption},
    {"FormHlavni", "TabSW", "Software", "TabSheetSW", TextProperty::Caption},
    {"FormHlavni", "PCOwner", "Majitel", "GroupBox1", TextProperty::Caption},
    {"FormHlavni", "PCOwnerName", "Jméno majitele PC:", "Label1", TextProperty::Caption},
    {"FormHlavni", "PCOwnerTelephone", "Telefon majitele PC:", "Label2", TextProperty::Caption},
    {"FormHlavni", "PCOwnerAddress", "Adresa (firmy):", "Label21", TextProperty::Caption},
    {"FormHlavni", "PCOwnerDept", "Oddělení/Místnost:", "Label22", TextProperty::Caption},
    {"FormHlavni", "PCOwnerBuild", "Datum sestavení PC:", "Label25", TextProperty::Caption},
    {"FormHlavni", "OSSerialNumber", "Product Key systému Windows:", "Label54", TextProperty::Caption},
    {"FormHlavni", "EditPCOwnerNameHint", "Do tohoto pole vložte jméno a příjmení majitele počítače", "MemoMajitel", TextProperty::Hint},
    {"FormHlavni", "EditPCOwnerTelephoneHint", "Do tohoto pole vložte telefonní kontakt na majitele počítače (můžete použít mezinárodní tvar +420; bez mezer)", "MemoTelefon", TextProperty::Hint},
    {"FormHlavni", "EditPCOwnerAddressHint", "Do tohoto pole vložte adresu majitele či firmy", "MemoAdresaFirmy", TextProperty::Hint},
    {"FormHlavni", "EditPCOwnerDeptHint", "Do tohoto pole vložte oddělení ve firmě", "MemoOddeleni", TextProperty::Hint},
    {"FormHlavni", "OSSerialNumberHint", "Do tohoto pole vložte Product Key systému Windows", "MemoOSSerial", TextProperty::Hint},
    {"FormHlavni", "PCBuildDateHint", "Zde zvolte či napište datum sestavení PC", "DatePickerSestaveno", TextProperty::Hint},
    {"FormHlavni", "ButtonNotes", "Poznámky...", "BtnPoznamky", TextProperty::Caption},
    {"FormHlavni", "ButtonNotesHint", "Klikněte na toto tlačítko pro vložení poznámky k aktuálnímu uživateli", "BtnPoznamky", TextProperty::Hint},
    {"FormHlavni", "ButtonSetBuild", "Klikněte pro nastavení", "BtnNastaveniSestaveni", TextProperty::Caption},
    {"FormHlavni", "ButtonSetBuildHint", "Klikněte na toto tlačítko pro nastavení datumu sestavení PC", "BtnNastaveniSestaveni", TextProperty::Hint},
    {"FormHlavni", "ButtonSetBuildCancel", "Storno", "BtnNastaveniSestaveniStorno", TextProperty::Caption},
    {"FormHlavni", "ButtonSetBuildCancelHint", "Klikněte na toto tlačítko pro zrušení zadání datumu sestavení PC", "BtnNastaveniSestaveniStorno", TextProperty::Hint},
    {"FormHlavni", "OSOperatingSystem", "Operační systém:", "Label3", TextProperty::Caption},
    {"FormHlavni", "OSServicePack", "Service Pack:", "Label4", TextProperty::Caption},
    {"FormHlavni", "OSPCType", "Typ počítače:", "Label20", TextProperty::Caption},
    {"FormHlavni", "OSWU", "Poslední aktualizace z Windows Update:", "Label24", TextProperty::Caption},
    {"FormHlavni", "OSOperatingSystemHint", "Z rozbalovacího menu si vyberte jméno nainstalovaného operačního systému", "CBOS", TextProperty::Hint},
    {"FormHlavni", "OSServicePackHint", "Do tohoto pole vložte číslo service packu (SP), pokud pro daný operační systém (OS) existuje", "MemoSP", TextProperty::Hint},
    {"FormHlavni", "OSWindowsUpdateHint", "Do tohoto pole vložte datum poslední aktualizace Windows Update (ve tvaru mm/rrrr)", "MemoWU", TextProperty::Hint},
    {"FormHlavni", "OSPCTypeHint", "Z rozbalovacího menu si vyberte typ počítače", "CBTypPocitace", TextProperty::Hint},
    {"FormHlavni", "ButtonUserAccounts", "Uživatelské profily...", "BtnUzivatelskeProfily", TextProperty::Caption},
    {"FormHlavni", "ButtonUserAccountsHint", "Klikněte na toto tlačítko pro vložení informací o uživatelských účtech", "BtnUzivatelskeProfily", TextProperty::Hint},
    {"FormHlavni", "MBName", "Základní deska:", "Label5", TextProperty::Caption},
    {"FormHlavni", "MBBIOS", "Verze BIOSu:", "Label6", TextProperty::Caption},
    {"FormHlavni", "MBNameHint", "Do tohoto pole vložte jméno základní desky", "MemoZakladniDeskaJmeno", TextProperty::Hint},
    {"FormHlavni", "MBBIOSHint", "Do tohoto pole vložte číslo verze BIOSu základní desky", "MemoZakladniDeskaBIOS", TextProperty::Hint},
    {"FormHlavni", "MBButtonDetails", "Detaily...", "BtnZakladniDeskaDetaily", TextProperty::Caption},
    {"FormHlavni", "MBButtonDetailsHint", "Klikněte na toto tlačítko pro vložení detailů o základní desce", "BtnZakladniDeskaDetaily", TextProperty::Hint},
    {"FormHlavni", "ChipsetName", "Čipová sada:", "Label7", TextProperty::Caption},
    {"FormHlavni", "ChipsetVersion", "Verze ovladačů:", "Label8", TextProperty::Caption},
    {"FormHlavni", "ChipsetNameHint", "Do tohoto pole vložte jméno čipové sady základní desky", "MemoCipsetJmeno", TextProperty::Hint},
    {"FormHlavni", "ChipsetVersionHint", "Do tohoto pole vložte číslo verze ovladačů čipové sady základní desky", "MemoCipsetVerze", TextProperty::Hint},
    {"FormHlavni", "GraphicCardName", "Grafická karta:", "Label42", TextProperty::Caption},
    {"FormHlavni", "GraphicCardVersion", "Verze ovladačů:", "Label43", TextProperty::Caption},
    {"FormHlavni", "GraphicCardInterface", "Rozhraní:", "Label9", TextProperty::Caption},
    {"FormHlavni", "GraphicCardMemory", "Paměť:", "Label36", TextProperty::Caption},
    {"FormHlavni", "GraphicCardNameHint", "Do tohoto pole vložte jméno grafické karty", "MemoGrafikaJmeno", TextProperty::Hint},
    {"FormHlavni", "GraphicCardVersionHint", "Do tohoto pole vložte číslo verze ovladačů grafické karty", "MemoGrafikaVerze", TextProperty::Hint},
    {"FormHlavni", "GraphicCardMemoryHint", "Do tohoto pole vložte velikost paměti", "MemoGrafikaPamet", TextProperty::Hint},
    {"FormHlavni", "GraphicCardConnectorHint", "Z rozbalovacího menu si vyberte typ připojení grafické karty", "CBGrafickaKartaKonektor", TextProperty::Hint},
    {"FormHlavni", "CDDVDName1", "Jméno 1. jednotky:", "Label11", TextProperty::Caption},
    {"FormHlavni", "CDDVDName2", "Jméno 2. jednotky:", "Label12", TextProperty::Caption},
    {"FormHlavni", "CDDVDFW1", "FW 1. jednotky:", "Label13", TextProperty::Caption},
    {"FormHlavni", "CDDVDFW2", "FW 2. jednotky:", "Label14", TextProperty::Caption},
    {"FormHlavni", "CDDVDName1Hint", "Do tohoto pole vložte jméno první CD/DVD jednotky", "MemoCDDVD1Jmeno", TextProperty::Hint},
    {"FormHlavni", "CDDVDName2Hint", "Do tohoto pole vložte jméno druhé CD/DVD jednotky", "MemoCDDVD2Jmeno", TextProperty::Hint},
    {"FormHlavni", "CDDVDFW1Hint", "Do tohoto pole vložte číslo verze firmwaru první CD/DVD jednotky", "MemoCDDVD1FW", TextProperty::Hint},
    {"FormHlavni", "CDDVDFW2Hint", "Do tohoto pole vložte číslo verze firmwaru druhé CD/DVD jednotky", "MemoCDDVD2FW", TextProperty::Hint},
    {"FormHlavni", "CPUBrand", "Výrobce CPU:", "Label37", TextProperty::Caption},
    {"FormHlavni", "CPUFrequency", "Frekvence CPU:", "Label38", TextProperty::Caption},
    {"FormHlavni", "CPUGHz", "GHz", "Label39", TextProperty::Caption},
    {"FormHlavni", "CPUType", "Typ:", "Label40", TextProperty::Caption},
    {"FormHlavni", "CPUSocket", "Patice:", "Label26", TextProperty::Caption},
    {"FormHlavni", "CPUBrandHint", "Z rozbalovacího menu si vyberte typ procesoru", "CBCPU", TextProperty::Hint},
    {"FormHlavni", "CPUDualCoreHint", "Zaškrtněte, pokud je instalovaný procesor Dual Core", "CBDualCore", TextProperty::Hint},
    {"FormHlavni", "CPUFrequencyHint", "Do tohoto pole vložte frekvenci Vašeho procesoru", "MemoCPUFrekvence", TextProperty::Hint},
    {"FormHlavni", "CPUTypeHint", "Do tohoto pole vložte typ Vašeho procesoru", "MemoCPUTyp", TextProperty::Hint},
    {"FormHlavni", "CPUL2CacheHint", "Z rozbalovacího menu si vyberte velikost L2 Cache", "CBCPUL2Cache", TextProperty::Hint},
    {"FormHlavni", "CPUSocketHint", "Z rozbalovacího menu si vyberte typ patice", "CBCPUPatice", TextProperty::Hint},
    {"FormHlavni", "HDD1", "Velikost a název 1. harddisku:      |Otáčky:      |Cache:     |Rozhraní:       |Typ RAID:", "Label44", TextProperty::Caption},
    {"FormHlavni", "HDD1Hint", "Do tohoto pole vložte velikost a jméno prvního harddisku", "Memo1Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD1RPMHint", "Z rozbalovacího menu si vyberte počet otáček", "CBRPM1Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD1CacheHint", "Z rozbalovacího menu si vyberte velikost cache", "CBCache1Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD1ConnectorHint", "Z rozbalovacího menu si vyberte typ připojení harddisku", "CBKonektor1Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD1RAIDHint", "Z rozbalovacího menu si vyberte typ raidového pole", "CBRAID1", TextProperty::Hint},
    {"FormHlavni", "HDD2", "Velikost a název 2. harddisku:      |Otáčky:      |Cache:     |Rozhraní:       |Typ RAID:", "Label45", TextProperty::Caption},
    {"FormHlavni", "HDD2Hint", "Do tohoto pole vložte velikost a jméno druhého harddisku", "Memo2Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD2RPMHint", "Z rozbalovacího menu si vyberte počet otáček", "CBRPM2Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD2CacheHint", "Z rozbalovacího menu si vyberte velikost cache", "CBCache2Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD2ConnectorHint", "Z rozbalovacího menu si vyberte typ připojení harddisku", "CBKonektor2Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD2RAIDHint", "Z rozbalovacího menu si vyberte typ raidového pole", "CBRAID2", TextProperty::Hint},
    {"FormHlavni", "HDD3", "Velikost a název 3. harddisku:      |Otáčky:      |Cache:     |Rozhraní:       |Typ RAID:", "Label46", TextProperty::Caption},
    {"FormHlavni", "HDD3Hint", "Do tohoto pole vložte velikost a jméno třetího harddisku", "Memo3Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD3RPMHint", "Z rozbalovacího menu si vyberte počet otáček", "CBRPM3Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD3CacheHint", "Z rozbalovacího menu si vyberte velikost cache", "CBCache3Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD3ConnectorHint", "Z rozbalovacího menu si vyberte typ připojení harddisku", "CBKonektor3Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD3RAIDHint", "Z rozbalovacího menu si vyberte typ raidového pole", "CBRAID3", TextProperty::Hint},
    {"FormHlavni", "HDD4", "Velikost a název 4. harddisku:      |Otáčky:      |Cache:     |Rozhraní:       |Typ RAID:", "Label47", TextProperty::Caption},
    {"FormHlavni", "HDD4Hint", "Do tohoto pole vložte velikost a jméno čtvrtého harddisku", "Memo4Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD4RPMHint", "Z rozbalovacího menu si vyberte počet otáček", "CBRPM4Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD4CacheHint", "Z rozbalovacího menu si vyberte velikost cache", "CBCache4Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD4ConnectorHint", "Z rozbalovacího menu si vyberte typ připojení harddisku", "CBKonektor4Harddisk", TextProperty::Hint},
    {"FormHlavni", "HDD4RAIDHint", "Z rozbalovacího menu si vyberte typ raidového pole", "CBRAID4", TextProperty::Hint},
    {"FormHlavni", "Memory1", "Velikost a název 1. paměti:           |Typ:                       |Frekvence:", "Label48", TextProperty::Caption},
    {"FormHlavni", "Memory1Hint", "Do tohoto pole vložte jméno a velikost prvního paměťového modulu", "Memo1Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory1TypeHint", "Z rozbalovacího menu si vyberte typ paměti", "CBTyp1Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory1SpeedHint", "Z rozbalovacího menu si vyberte frekvenci paměti", "CBRychlost1Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory2", "Velikost a název 2. paměti:           |Typ:                       |Frekvence:", "Label49", TextProperty::Caption},
    {"FormHlavni", "Memory2Hint", "Do tohoto pole vložte jméno a velikost druhého paměťového modulu", "Memo2Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory2TypeHint", "Z rozbalovacího menu si vyberte typ paměti", "CBTyp2Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory2SpeedHint", "Z rozbalovacího menu si vyberte frekvenci paměti", "CBRychlost2Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory3", "Velikost a název 3. paměti:           |Typ:                       |Frekvence:", "Label50", TextProperty::Caption},
    {"FormHlavni", "Memory3Hint", "Do tohoto pole vložte jméno a velikost třetího paměťového modulu", "Memo3Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory3TypeHint", "Z rozbalovacího menu si vyberte typ paměti", "CBTyp3Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory3SpeedHint", "Z rozbalovacího menu si vyberte frekvenci paměti", "CBRychlost3Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory4", "Velikost a název 4. paměti:           |Typ:                       |Frekvence:", "Label51", TextProperty::Caption},
    {"FormHlavni", "Memory4Hint", "Do tohoto pole vložte jméno a velikost čtvrtého paměťového modulu", "Memo4Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory4TypeHint", "Z rozbalovacího menu si vyberte typ paměti", "CBTyp4Pamet", TextProperty::Hint},
    {"FormHlavni", "Memory4SpeedHint", "Z rozbalovacího menu si vyberte frekvenci paměti", "CBRychlost4Pamet", TextProperty::Hint},
    {"FormHlavni", "MultimediaGames1AVCard", "1. AV karta:", "Label17", TextProperty::Caption},
    {"FormHlavni", "MultimediaGames2AVCard", "2. AV karta:", "Label18", TextProperty::Caption},
    {"FormHlavni", "MultimediaGamesPlay", "Herní zařízení:", "Label29", TextProperty::Caption},
    {"FormHlavni", "MultimediaGames1AVCardHint", "Do tohoto pole vložte jméno 1. multimediální karty", "Memo1AVKarta", TextProperty::Hint},
    {"FormHlavni", "MultimediaGames2AVCardHint", "Do tohoto pole vložte jméno 2. multimediální karty", "Memo2AVKarta", TextProperty::Hint},
    {"FormHlavni", "MultimediaGamesPlayHint", "Do tohoto pole vložte jméno herního zařízení", "MemoHerniZarizeni", TextProperty::Hint},
    {"FormHlavni", "PeripherialsMonitor", "Monitor:                                         |Typ připojení:", "Label15", TextProperty::Caption},
    {"FormHlavni", "PeripherialsPrinter", "Tiskárna:                                        |Typ připojení:", "Label16", TextProperty::Caption},
    {"FormHlavni", "PeripherialsMonitorHint", "Do tohoto pole vložte jméno monitoru", "MemoMonitor", TextProperty::Hint},
    {"FormHlavni", "PeripherialsMonitorConnectorHint", "Z rozbalovacího menu si vyberte typ připojení monitoru", "CBMonitorKonektor", TextProperty::Hint},
    {"FormHlavni", "PeripherialsPrinterHint", "Do tohoto pole vložte jméno tiskárny", "MemoTiskarna", TextProperty::Hint},
    {"FormHlavni", "PeripherialsPrinterConnectorHint", "Z rozbalovacího menu si vyberte typ připojení tiskárny", "CBTiskarnaKonektor", TextProperty::Hint},
    {"FormHlavni", "CasePowerCase", "Case:", "Label34", TextProperty::Caption},
    {"FormHlavni", "CasePowerPower", "Zdroj:                                             |Typ připojení:", "Label35", TextProperty::Caption},
    {"FormHlavni", "CasePowerCaseHint", "Do tohoto pole vložte jméno case", "MemoCase", TextProperty::Hint},
    {"FormHlavni", "CasePowerPowerHint", "Do tohoto pole vložte jméno a výkon zdroje", "MemoZdroj", TextProperty::Hint},
    {"FormHlavni", "CasePowerPowerCablingHint", "Z rozbalovacího menu si vyberte typ připojení kabeláže", "CBZdrojKabelaz", TextProperty::Hint},
    {"FormHlavni", "NetworkCard", "Síťová karta:", "Label52", TextProperty::Caption},
    {"FormHlavni", "MAC", "MAC adresa:", "Label53", TextProperty::Caption},
    {"FormHlavni", "NetworkCardHint", "Do tohoto pole vložte název síťové karty", "MemoSitovaKarta", TextProperty::Hint},
    {"FormHlavni", "MACHint", "Do tohoto pole vložte MAC adresu síťové karty (maximálně 17 znaků ve tvaru xx-xx-xx-xx-xx-xx)", "MemoMAC", TextProperty::Hint},
    {"FormHlavni", "NetworkPCName", "Název počítače:", "Label33", TextProperty::Caption},
    {"FormHlavni", "NetworkMemberDomain", "Doména:", "RBDomena", TextProperty::Caption},
    {"FormHlavni", "NetworkMemberGroup", "Skupina:", "RBSkupina", TextProperty::Caption},
    {"FormHlavni", "NetworkIPAddress", "IP adresa:", "Label19", TextProperty::Caption},
    {"FormHlavni", "NetworkMask", "Maska:", "Label23", TextProperty::Caption},
    {"FormHlavni", "NetworkDHCP", "Přidělováno DHCP serverem", "CBDHCP", TextProperty::Caption},
    {"FormHlavni", "NetworkPCNameHint", "Do tohoto pole vložte název počítače tak, jak bude zobrazován v síti", "MemoNazevPocitace", TextProperty::Hint},
    {"FormHlavni", "NetworkMemberDomainHint", "Do tohoto pole vložte název domény", "MemoDomena", TextProperty::Hint},
    {"FormHlavni", "NetworkMemberGroupHint", "Do tohoto pole vložte název pracovní skupiny", "MemoSkupina", TextProperty::Hint},
    {"FormHlavni", "NetworkIPAddressHint", "Do tohoto pole vložte IP adresu (maximálně 15 znaků ve tvaru xxx.xxx.xxx.xxx)", "MemoIPAdresa", TextProperty::Hint},
    {"FormHlavni", "NetworkMaskHint", "Do tohoto pole vložte masku sítě (maximálně 15 znaků ve tvaru xxx.xxx.xxx.xxx)", "MemoMaska", TextProperty::Hint},
    {"FormHlavni", "CBASPI", "ASPI", "CBASPI", TextProperty::Caption},
    {"FormHlavni", "CBASPIHint", "Pokud nainstalujete, pak zaškrtněte a vložte číslo verze", "CBASPI", TextProperty::Hint},
    {"FormHlavni", "ASPIVersionHint", "Do tohoto pole vložte číslo verze ovladačů ASPI", "MemoASPI", TextProperty::Hint},
    {"FormHlavni", "SWFileManager", "Souborový manažer", "CBSouborovyManazer", TextProperty::Caption},
    {"FormHlavni", "SWPictureViewer", "Prohlížeč obrázků", "CBProhlizecObrazku", TextProperty::Caption},
    {"FormHlavni", "SWArchivator", "Archivátor", "CBArchivator", TextProperty::Caption},
    {"FormHlavni", "SWFirewall", "Firewall", "CBFirewall", TextProperty::Caption},
    {"FormHlavni", "SWAntivirus", "Antivirus", "CBAntivirus", TextProperty::Caption},
    {"FormHlavni", "SWOffice", "Kancelářský balík", "CBKancelarskyBalik", TextProperty::Caption},
    {"FormHlavni", "SWInternet", "Prohlížeč", "CBProhlizec", TextProperty::Caption},
    {"FormHlavni", "SWEmail", "E-mailový klient", "CBEmailovyKlient", TextProperty::Caption},
    {"FormHlavni", "SWCodecs", "Kodeky", "CBKodeky", TextProperty::Caption},
    {"FormHlavni", "SWSerialNumbers", "Sériová čísla", "BtnSeriovaCisla", TextProperty::Caption},
    {"FormHlavni", "SWSerialNumbersHint", "Klikněte na toto tlačítko pro otevření dialogu se sériovými čísly", "BtnSeriovaCisla", TextProperty::Hint},
    {"FormHlavni", "SWFileManagerHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBSouborovyManazer", TextProperty::Hint},
    {"FormHlavni", "SWPictureViewerHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBProhlizecObrazku", TextProperty::Hint},
    {"FormHlavni", "SWArchivatorHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBArchivator", TextProperty::Hint},
    {"FormHlavni", "SWFirewallHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBFirewall", TextProperty::Hint},
    {"FormHlavni", "SWAntivirusHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBAntivirus", TextProperty::Hint},
    {"FormHlavni", "SWOfficeHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBKancelarskyBalik", TextProperty::Hint},
    {"FormHlavni", "SWInternetHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBProhlizec", TextProperty::Hint},
    {"FormHlavni", "SWEmailHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBEmailovyKlient", TextProperty::Hint},
    {"FormHlavni", "SWCodecsHint", "Pokud nainstalujete, pak zaškrtněte a vložte jméno", "CBKodeky", TextProperty::Hint},
    {"FormHlavni", "WorkMode", "Režim práce", "GroupBox12", TextProperty::Caption},
    {"FormHlavni", "WorkModeLabel", "Nyní jste v režimu práce:", "Label28", TextProperty::Caption},
    {"FormHlavni", "WorkModeAddNewOwner", "Přidat nového majitele", "Label30", TextProperty::Caption},
    {"FormHlavni", "WorkModeSelectOwner", "Vybrat majitele", "Label31", TextProperty::Caption},
    {"FormHlavni", "WorkModeEditCurrentOwner", "Upravit současného majitele", "Label32", TextProperty::Caption},
    {"FormHlavni", "InfoDeletingFiles", "Mazání souborů. Prosím, čekejte...", "Panel1", TextProperty::Caption},
    {"FormHlavni", "ButtonAdd", "Přidat", "BtnPridat", TextProperty::Caption},
    {"FormHlavni", "ButtonSave", "Uložit", "BtnUlozit", TextProperty::Caption},
    {"FormHlavni", "ButtonEdit", "Upravit", "BtnUpravit", TextProperty::Caption},
    {"FormHlavni", "ButtonNewOwner", "Nový majitel", "BtnNovyMajitel", TextProperty::Caption},
    {"FormHlavni", "ButtonDelete", "Smazat", "BtnSmazat", TextProperty::Caption},
    {"FormHlavni", "ButtonStartPanel", "Úvodní panel", "BtnUvodniPanel", TextProperty::Caption},
    {"FormHlavni", "ButtonAddHint", "Klikněte na toto tlačítko pro přidání majitele počítače", "BtnPridat", TextProperty::Hint},
    {"FormHlavni", "ButtonSaveHint", "Klikněte na toto tlačítko pro uložení změn", "BtnUlozit", TextProperty::Hint},
    {"FormHlavni", "ButtonEditHint", "Klikněte na toto tlačítko pro upravení detailů současného majitele", "BtnUpravit", TextProperty::Hint},
    {"FormHlavni", "ButtonNewOwnerHint", "Klikněte na toto tlačítko pro přidání nového majitele", "BtnNovyMajitel", TextProperty::Hint},
    {"FormHlavni", "ButtonDeleteHint", "Klikněte na toto tlačítko pro smazání současného majitele", "BtnSmazat", TextProperty::Hint},
    {"FormHlavni", "ButtonStartPanelHint", "Klikněte na toto tlačítko pro zobrazení úvodního panelu", "BtnUvodniPanel", TextProperty::Hint},
    {"FormHlavniCaption", "FormCaptionEditOwner", "Nyní upravujete majitele", "", TextProperty::Held},
    {"FormHlavniCaption", "OpenedOwner", "Otevřený majitel:", "", TextProperty::Held},
    {"Dialogs", "MissingOwnerName", "Musíte zadat jméno majitele!", "", TextProperty::Held},
    {"Dialogs", "MissingOwnerNameTitle", "Zadat jméno majitele", "", TextProperty::Held},
    {"Dialogs", "DeleteSelectedOwner", "Opravdu chcete smazat vybraného majitele?", "", TextProperty::Held},
    {"Dialogs", "DeleteSelectedOwnerTitle", "Smazat majitele", "", TextProperty::Held},
    {"Dialogs", "FirstUseAfterDelete1", "Smazali jste všechny majitele a proto musíte před použitím programu nejprve vytvořit seznam majitelů nebo naimportovat existující seznam.", "", TextProperty::Held},
    {"Dialogs", "FirstUseAfterDelete2", "Pro přidání nového majitele klikněte na tlačítko \"Ano\"; pro import existujícího seznamu klikněte na tlačítko \"Ne\".", "", TextProperty::Held},
    {"Dialogs", "FirstUseAfterDeleteTitle", "Upozornění", "", TextProperty::Held},
    {"Dialogs", "NotSavedOwner", "Ještě jste neuložili zadaného majitele. Chcete jej uložit nyní?", "", TextProperty::Held},
    {"Dialogs", "NotSavedOwnerTitle", "Neuložený majitel", "", TextProperty::Held},
    {"Dialogs", "OwnerNotSpecifiedNote", "Nevybrali/Nevyplnili jste jméno majitele a proto nemůžete přidat poznámku!", "", TextProperty::Held},
    {"Dialogs", "OwnerNotSpecifiedAccount", "Nevybrali/Nevyplnili jste jméno majitele a proto nemůžete přidat uživatelský profil!", "", TextProperty::Held},
    {"Dialogs", "OwnerNotSpecifiedDetails", "Nevybrali/Nevyplnili jste jméno majitele a proto nemůžete přidat detaily o základní desce!", "", TextProperty::Held},
    {"Dialogs", "OwnerNotSpecifiedSerialNumbers", "Nevybrali/Nevyplnili jste jméno majitele a proto nemůžete přidat sériová čísla!", "", TextProperty::Held},
    {"Dialogs", "EditingNotSaved1", "Upravujete současného majitele, ale neukončili jste úpravy kliknutím na tlačítko \"Uložit\".", "", TextProperty::Held},
    {"Dialogs", "EditingNotSaved2", "Pokud kliknete na \"Ano\", změny se uloží a program se ukončí,", "", TextProperty::Held},
    {"Dialogs", "EditingNotSaved3", "pokud kliknete na \"Ne\", vrátíte se k práci v programu.", "", TextProperty::Held},
    {"Dialogs", "EditingNotSavedTitle", "Neuložené změny", "", TextProperty::Held},
    {"Dialogs", "DeleteAllItems", "Opravdu chcete smazat seznam všech majitelů a seznam exportovaných majitelů (pokud existuje)? Tuto akci nelze vrátit!", "", TextProperty::Held},
    {"Dialogs", "DeleteAllItemsTitle", "Smazat všechny majitele?", "", TextProperty::Held},
    {"Dialogs", "DeletedAllInfo", "Seznam všech majitelů, seznam exportovaných majitelů (pokud existoval) a složka se staženými aktualizacemi (pokud existovala) byly úspěšně smazány.", "", TextProperty::Held},
    {"Dialogs", "ImportDetectedData", "Importovat detekovaná data", "", TextProperty::Held},
    {"Dialogs", "MaskDetectedData", "Soubor aplikace Tessaro Detect (*.det)|*.det", "", TextProperty::Held},
    {"Dialogs", "ImportedData1", "Položky byly importovány.", "", TextProperty::Held},
    {"Dialogs", "ImportedData2", "Nezapomeňte zvolit typ operačního systému, typ počítače a jméno a verzi ovladačů čipové sady.", "", TextProperty::Held},
    {"Dialogs", "ImportedData3", "Po nastavení a vyplnění všech potřebných údajů stiskněte tlačítko \"Přidat\".", "", TextProperty::Held},
    {"Dialogs", "ImportedDataTitle", "Import byl dokončen", "", TextProperty::Held},
    {"Dialogs", "BadVersion", "Verze exportovaného souboru nesouhlasí s verzí programu. Musíte použít stejnou verzi programu Tessaro a Tessaro Detect.", "", TextProperty::Held},
    {"Dialogs", "BadVersionTitle", "Nesouhlasí verze", "", TextProperty::Held},
    {"Dialogs", "OwnerNameNotUsable", "Toto jméno majitele nelze použít jako začátek názvu souboru: nesmí obsahovat znaky \\ / : ani zalomení řádku, nesmí se skládat jen z teček a nesmí být příliš dlouhé.", "", TextProperty::Held},
    {"Dialogs", "OwnerFilesNotDeleted", "Některé soubory majitele se nepodařilo smazat:", "", TextProperty::Held},
    {"Dialogs", "DeleteAllIncomplete", "Některé soubory nebo složky se nepodařilo smazat, proto nebylo smazáno vše:", "", TextProperty::Held},
    {"Dialogs", "OverwriteStoredOwner", "Pod tímto jménem je již uložen jiný majitel. Pokud kliknete na \"Ano\", jeho uložené údaje se přepíší zadanými údaji; pokud kliknete na \"Ne\", nic se neuloží a zadané údaje zůstanou ve formuláři.", "", TextProperty::Held},
    {"Dialogs", "OverwriteStoredOwnerTitle", "Přepsat uloženého majitele?", "", TextProperty::Held},
    {"Dialogs", "OwnerChangedOnDisk", "Soubory tohoto majitele se od jeho otevření změnily, například v jiném spuštěném programu Tessaro. Pokud kliknete na \"Ano\", tyto změny se přepíší zadanými údaji; pokud kliknete na \"Ne\", nic se neuloží a zadané údaje zůstanou ve formuláři.", "", TextProperty::Held},
    {"Dialogs", "OwnerChangedOnDiskTitle", "Majitel byl mezitím změněn", "", TextProperty::Held},
};

// The start-up texts are kept apart from the main table: translate never reads them, and
// creationText looks them up in a file on demand, so they can be read before any window or pass
// exists. Both rows are held texts with no control name, so they only ever come back as strings
// and never land on a control.
const TextEntry kCreationTexts[] = {
    {"Dialogs", "FirstUse1", "Před prvním použitím programu musíte nejprve vytvořit seznam majitelů.", "", TextProperty::Held},
    {"Dialogs", "FirstUse2", "Pro jeho vytvoření klikněte na tlačítko \"Přidat nového majitele\".", "", TextProperty::Held},
};
// clang-format on

QHash<QString, QString>& heldTexts() {
    // Held texts keyed by key alone, without section, and filled only by translate. As a
    // function-local static it exists from its first use by any caller. It is never cleared: each
    // pass inserts the same keys again, overwriting their earlier texts, and a key that is not a
    // held row of the main table stays absent.
    static QHash<QString, QString> texts;
    return texts;
}

// Export texts as the latest pass produced them. translate replaces the whole hash with
// applyTextTable's result rather than merging into it, so a key from an earlier pass does not
// survive a later one. The store is empty until the first pass.
QHash<QString, QString>& exportTextStore() {
    static QHash<QString, QString> texts;
    return texts;
}

// The window and file of the latest pass, once it has completed.
struct LatestPass {
    // A guarded pointer: it drops to null when the window is destroyed, so a record made for one
    // window cannot match a later window that happens to be created at the same address.
    QPointer<QWidget> window;
    // The path LanguageFile::path gives for the pass's language, compared as a string by
    // isTranslated; together with a null window, an empty path marks a record with no completed
    // pass.
    QString path;
};
// Reset to an empty record at the start of every pass and set only once the pass has run to its
// end; between those two points isTranslated answers false for every window.
LatestPass& latestPass() {
    static LatestPass latest;
    return latest;
}

// The About item's default carries an ellipsis in every language but Czech.
const TextEntry kAboutWithEllipsis{"FormHlavni", "About", "O programu...", "Konec2", TextProperty::Caption};

} // namespace

namespace MainWindowTexts {

// The main table for callers that apply or inspect it themselves. Its About caption row is always
// the Czech one without an ellipsis, because the ellipsis row is swapped in only by translate and
// appended only by the registration below.
TextTable table() {
    return kTexts;
}
// The start-up table, for callers that need its rows; translate's pass never touches it.
TextTable creationTable() {
    return kCreationTexts;
}

// The main window's tables as a pass reads them: the About item's own key
// in every language but Czech.
static const TextTableRegistry::Registration registration([](Language language) {
    // Each table is a named copy of its array in a vector, so a row can be appended for one
    // language without touching the constant arrays, and every call of the lambda builds fresh
    // copies for the language it is given.
    QList<TextTableRegistry::Table> tables{
        {QStringLiteral("MainWindowTexts"), std::vector<TextEntry>(std::begin(kTexts), std::end(kTexts))},
        {QStringLiteral("MainWindowTexts::creationTable"),
         std::vector<TextEntry>(std::begin(kCreationTexts), std::end(kCreationTexts))}};
    // For any language but Czech, the ellipsis row is appended after the main table's own About
    // caption row. The first table then holds two rows for section FormHlavni and key About, with
    // different Czech defaults. For Czech the first table stays exactly as the array is.
    if (language != Language::Czech)
        tables.first().entries.push_back(kAboutWithEllipsis);
    return tables;
});

// Runs one pass of a language file over the window, which must be non-null because it is
// dereferenced at once. When holdsFormTexts is true, the form is taken to show the Czech captions
// already, so a caption equal to its Czech default is left as the form made it; hints are applied
// in every case. Held rows never touch a control. The order is: forget the last pass, apply the
// main table, replace the export store, then record the window and path.
void translate(QWidget* window, const LanguageFile& file, bool holdsFormTexts) {
    // Forgotten before anything is set: a pass that fails half-way has
    // still replaced some of the texts.
    latestPass() = {};
    // The controls found in one walk over the window, not a search per text.
    const FormControls controls(*window);
    // The About swap is decided once per pass from the file's own language, not from any text the
    // file holds.
    const bool czech = file.language() == Language::Czech;
    // A reference to the one store, so each insert below is already visible to text() while the
    // pass is still running.
    QHash<QString, QString>& held = heldTexts();
    // Every row of the main table is read from the file on every pass, including captions that
    // holdsFormTexts may later leave unapplied, because the comparison needs this file's text.
    for (const TextEntry& entry : kTexts) {
        // This matches only the About caption row. The control name is compared as a C string and
        // the property must be Caption, so the About hint row, which names the same control, keeps
        // its own text. Example: for an English file the row with key About and control Konec2 is
        // swapped, while for a Czech file no row is.
        const bool about = !czech && qstrcmp(entry.control, kAboutWithEllipsis.control) == 0 &&
                           entry.property == kAboutWithEllipsis.property;
        // The swapped row has the same section and key as the table's own and differs only in its
        // Czech default, which ends in an ellipsis. entryText therefore receives that default in
        // place of the table's own.
        const QString text = entryText(about ? kAboutWithEllipsis : entry, file);
        // Held rows go only to the store, keyed without section. Any other row is applied unless
        // three things hold: the form keeps texts, the row is a caption, and its text equals the
        // row's Czech default. Example: with a Czech file and holdsFormTexts true, MenuExit reads
        // its default, which equals entry.czech, so the control is left alone, while its hint is
        // still set. For the About swap the comparison uses the table's own default without the
        // ellipsis, so an ellipsis text differs from it and is applied. An empty control name
        // would send the text to the window itself.
        if (entry.property == TextProperty::Held)
            held.insert(QString::fromLatin1(entry.key), text);
        else if (!holdsFormTexts || entry.property != TextProperty::Caption ||
                 text != QString::fromUtf8(entry.czech))
            applyTextTo(*entry.control ? controls.find(QString::fromLatin1(entry.control)) : window,
                        entry.property, text);
    }
    // The export table goes through applyTextTable with the same window and file, and its returned
    // hash replaces the store whole. As the last step before the pass is recorded, it also runs
    // before isTranslated can answer true.
    exportTextStore() = applyTextTable(window, ExportTexts::table(), file);
    // The file's path as a show asks for it: the read text carries none.
    latestPass() = {window, LanguageFile::path(file.language())};
}

// True only when the latest completed pass ran on this very window, which still exists, and read
// the file at this path. Example: after translate on window W with an English file,
// isTranslated(W, that path) is true. It is false with the Czech path, after W is destroyed, or
// while a later pass is running.
bool isTranslated(const QWidget* window, const QString& path) {
    // A const reference to the one record, so the check reflects whichever pass finished last.
    const LatestPass& latest = latestPass();
    // The null test comes first: a destroyed window leaves the pointer null, and a null record
    // never matches, even when a null window is passed in.
    return latest.window && latest.window == window && latest.path == path;
}

// Held text for a key, read from the store the latest pass filled. QHash::value gives an empty
// string for a key no pass has stored: any key before the first translate, and the key of any
// caption or hint row.
QString text(const QString& key) {
    return heldTexts().value(key);
}

// A reference into the store rather than a copy, so a caller that keeps it sees the new hash once
// a later translate replaces it.
const QHash<QString, QString>& exportTexts() {
    return exportTextStore();
}

// Reads a start-up text straight from the file, not from the held store, so it needs neither a
// pass nor a window. The key is matched against the start-up rows only, and the first match
// supplies the section and the Czech default passed to file.text. Example: key FirstUse1 reads
// section Dialogs with its Czech sentence as the default. Any other key, including the held keys
// of the main table, returns an empty string.
QString creationText(const LanguageFile& file, const QString& key) {
    // A linear scan over the two start-up rows; each row's Latin-1 key is compared with the given
    // key exactly, so case and spelling must match.
    for (const TextEntry& entry : kCreationTexts)
        if (key == QLatin1String(entry.key))
            return file.text(QString::fromLatin1(entry.section), key, QString::fromUtf8(entry.czech));
    // An unknown key yields a null QString without the file being read at all.
    return QString();
}

} // namespace MainWindowTexts
