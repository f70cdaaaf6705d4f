/*
 * Supplies a fixed, fully filled owner record for tests and the exact files storing it must
 * produce. fill types a value into every record control under a fixed clock, picking each choice
 * list's last real item. dataFiles gives, per file suffix, the bytes expected for exactly those
 * values. The two are paired by hand: lower-case serial and MAC values in fill appear in upper
 * case in dataFiles, a typed line break becomes CRLF, and a choice ends with CRLF while free text
 * does not. writeDetailFiles separately writes one self-naming file per detail suffix.
 */
#include "GoldenRecord.h"
#include "support/Controls.h"

#include "common/Clock.h"
#include "core/record/OwnerFields.h"
#include "record/RecordControls.h"
#include "record/TFormHlavni.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

namespace GoldenRecord {

namespace {
// A last item beginning with "---" is taken as a placeholder and skipped. With five items ending
// in a placeholder, index 3 is chosen, and without one, index 4. A mismatch is recorded with
// ADD_FAILURE and filling goes on.
void last(QComboBox* combo, const QString& expected) {
    // The last real item: the one before the placeholder, or the last one.
    const bool placeholder = combo->itemText(combo->count() - 1).startsWith(QLatin1String("---"));
    combo->setCurrentIndex(combo->count() - (placeholder ? 2 : 1));
    if (combo->currentText() != expected)
        ADD_FAILURE() << combo->objectName().toStdString() << " has no last item " << expected.toStdString();
}
} // namespace

void fill(TFormHlavni& w) {
    // The clock is fixed before the build-date button is clicked below, so the stored build date
    // is this day every run. _Sestaveno.ext expects it as day.month.year without leading zeros.
    Clock::setFixed(QDateTime(QDate(2007, 3, 5), QTime(12, 0)));
    control<MemoLine>(w, "MemoMajitel")->setText(owner);
    control<MemoLine>(w, "MemoTelefon")->setText(QStringLiteral("+420123456"));
    control<MemoText>(w, "MemoAdresaFirmy")->setPlainText(QStringLiteral("Firma s.r.o.\nDlouhá 12"));
    // A single space is stored as it stands; _Oddeleni.ext expects exactly " ".
    control<MemoLine>(w, "MemoOddeleni")->setText(QStringLiteral(" "));
    control<QPushButton>(w, "BtnNastaveniSestaveni")->click();
    last(control<QComboBox>(w, "CBOS"), QStringLiteral("??? Linux"));
    control<MemoLine>(w, "MemoSP")->setText(QStringLiteral("SP2"));
    control<MemoText>(w, "MemoWU")->setPlainText(QStringLiteral("03/2007"));
    // Typed in lower case; dataFiles expects the serial in upper case.
    control<MemoText>(w, "MemoOSSerial")->setPlainText(QStringLiteral("abcde-fghij-klmno-pqrst-uvwxy"));
    last(control<QComboBox>(w, "CBTypPocitace"), QStringLiteral("Server"));
    control<MemoLine>(w, "MemoZakladniDeskaJmeno")->setText(QStringLiteral("ASUS P5B"));
    control<MemoLine>(w, "MemoZakladniDeskaBIOS")->setText(QStringLiteral("0401"));
    control<MemoLine>(w, "MemoCipsetJmeno")->setText(QStringLiteral("Intel P965"));
    control<MemoLine>(w, "MemoCipsetVerze")->setText(QStringLiteral("8.1.1"));
    control<MemoLine>(w, "MemoGrafikaJmeno")->setText(QStringLiteral("GeForce 7600"));
    last(control<QComboBox>(w, "CBGrafickaKartaKonektor"), QStringLiteral("PCI-E x16"));
    control<MemoLine>(w, "MemoGrafikaVerze")->setText(QStringLiteral("93.71"));
    control<MemoLine>(w, "MemoGrafikaPamet")->setText(QStringLiteral("256"));
    control<MemoLine>(w, "MemoCDDVD1Jmeno")->setText(QStringLiteral("NEC ND-3550A"));
    control<MemoLine>(w, "MemoCDDVD2Jmeno")->setText(QStringLiteral("LG GCR-8523B"));
    control<MemoLine>(w, "MemoCDDVD1FW")->setText(QStringLiteral("1.05"));
    control<MemoLine>(w, "MemoCDDVD2FW")->setText(QStringLiteral("1.02"));
    control<MemoLine>(w, "MemoSitovaKarta")->setText(QStringLiteral("Realtek RTL8139"));
    control<MemoLine>(w, "MemoMAC")->setText(QStringLiteral("00-1a-2b-3c-4d-5e"));
    // Each software field is paired with a check box named in OwnerFields. An empty text (codecs)
    // must yield an empty file, and a line break (ASPI) a CRLF in the file.
    const std::pair<const char*, QString> software[] = {{"MemoSouborovyManazer", "TC"},
                                                        {"MemoProhlizecObrazku", "IrfanView"},
                                                        {"MemoArchivator", "7-Zip"},
                                                        {"MemoFirewall", "ZoneAlarm"},
                                                        {"MemoAntivirus", "Avast"},
                                                        {"MemoKancelarskyBalik", "OpenOffice"},
                                                        {"MemoProhlizec", "Firefox"},
                                                        {"MemoEmailovyKlient", "Thunderbird"},
                                                        {"MemoKodeky", ""},
                                                        {"MemoASPI", "4.71\n2"}};
    for (const auto& [memo, text] : software) {
        // byControl's row is dereferenced without a check, so every name in the table must be one
        // OwnerFields knows.
        const OwnerField* row = OwnerFields::byControl(QLatin1String(memo));
        // The partner check box is ticked before the text is set.
        control<QCheckBox>(w, row->partner)->setChecked(true);
        // RecordControls::setText is used because these controls are not all of one widget type.
        RecordControls::setText(control<QWidget>(w, memo), text);
    }
    // DHCP is turned off so the typed address is stored. The mask is cleared, and dataFiles
    // expects an empty _Maska.ext.
    control<QCheckBox>(w, "CBDHCP")->setChecked(false);
    control<MemoLine>(w, "MemoIPAdresa")->setText(QStringLiteral("192.168.1.20"));
    control<MemoLine>(w, "MemoMaska")->clear();
    control<MemoLine>(w, "MemoNazevPocitace")->setText(QStringLiteral("PC-01"));
    // Domain is chosen, so dataFiles has _Domena.ext and no workgroup file.
    control<QRadioButton>(w, "RBDomena")->setChecked(true);
    control<MemoLine>(w, "MemoDomena")->setText(QStringLiteral("CORP"));
    // The first CPU maker, which dataFiles expects as "AMD\r\n".
    control<QComboBox>(w, "CBCPU")->setCurrentIndex(0);
    control<QCheckBox>(w, "CBDualCore")->setChecked(true);
    control<MemoLine>(w, "MemoCPUFrekvence")->setText(QStringLiteral("2.4"));
    control<MemoLine>(w, "MemoCPUTyp")->setText(QStringLiteral("Core 2 Duo E6600"));
    last(control<QComboBox>(w, "CBCPUL2Cache"), QStringLiteral("4MB"));
    last(control<QComboBox>(w, "CBCPUPatice"), QStringLiteral("Intel LGA 775"));
    // The first three disks are single-line and the fourth is a multi-line memo. That is why the
    // property set below depends on the index.
    QWidget* disks[] = {control<MemoLine>(w, "Memo1Harddisk"), control<MemoLine>(w, "Memo2Harddisk"),
                        control<MemoLine>(w, "Memo3Harddisk"), control<MemoText>(w, "Memo4Harddisk")};
    QComboBox* rpm[] = {control<QComboBox>(w, "CBRPM1Harddisk"), control<QComboBox>(w, "CBRPM2Harddisk"),
                        control<QComboBox>(w, "CBRPM3Harddisk"), control<QComboBox>(w, "CBRPM4Harddisk")};
    QComboBox* cache[] = {
        control<QComboBox>(w, "CBCache1Harddisk"), control<QComboBox>(w, "CBCache2Harddisk"),
        control<QComboBox>(w, "CBCache3Harddisk"), control<QComboBox>(w, "CBCache4Harddisk")};
    QComboBox* plug[] = {
        control<QComboBox>(w, "CBKonektor1Harddisk"), control<QComboBox>(w, "CBKonektor2Harddisk"),
        control<QComboBox>(w, "CBKonektor3Harddisk"), control<QComboBox>(w, "CBKonektor4Harddisk")};
    QComboBox* raid[] = {control<QComboBox>(w, "CBRAID1"), control<QComboBox>(w, "CBRAID2"),
                         control<QComboBox>(w, "CBRAID3"), control<QComboBox>(w, "CBRAID4")};
    for (int i = 0; i < 4; ++i) {
        // For i = 3 the "plainText" property is used, and the text becomes "80GB, Disk 4".
        disks[i]->setProperty(i < 3 ? "text" : "plainText", QStringLiteral("80GB, Disk %1").arg(i + 1));
        last(rpm[i], QStringLiteral("15000"));
        last(cache[i], QStringLiteral("16MB"));
        last(plug[i], QStringLiteral("USB"));
        last(raid[i], QStringLiteral("RAID 5"));
    }
    MemoLine* memories[] = {control<MemoLine>(w, "Memo1Pamet"), control<MemoLine>(w, "Memo2Pamet"),
                            control<MemoLine>(w, "Memo3Pamet"), control<MemoLine>(w, "Memo4Pamet")};
    QComboBox* type[] = {control<QComboBox>(w, "CBTyp1Pamet"), control<QComboBox>(w, "CBTyp2Pamet"),
                         control<QComboBox>(w, "CBTyp3Pamet"), control<QComboBox>(w, "CBTyp4Pamet")};
    QComboBox* speed[] = {
        control<QComboBox>(w, "CBRychlost1Pamet"), control<QComboBox>(w, "CBRychlost2Pamet"),
        control<QComboBox>(w, "CBRychlost3Pamet"), control<QComboBox>(w, "CBRychlost4Pamet")};
    // Memory modules 1 to 4: "1GB Module 1" to "1GB Module 4", each with the last type and speed.
    for (int i = 0; i < 4; ++i) {
        memories[i]->setText(QStringLiteral("1GB Module %1").arg(i + 1));
        last(type[i], QStringLiteral("SDRAM ECC"));
        last(speed[i], QStringLiteral("1800 MHz"));
    }
    control<MemoLine>(w, "Memo1AVKarta")->setText(QStringLiteral("SB Live!"));
    control<MemoLine>(w, "Memo2AVKarta")->setText(QStringLiteral("TV Tuner"));
    control<MemoLine>(w, "MemoHerniZarizeni")->setText(QStringLiteral("Joystick"));
    control<MemoText>(w, "MemoMonitor")->setPlainText(QStringLiteral("Samsung 940N"));
    last(control<QComboBox>(w, "CBMonitorKonektor"), QStringLiteral("BNC"));
    control<MemoText>(w, "MemoTiskarna")->setPlainText(QStringLiteral("HP LaserJet"));
    last(control<QComboBox>(w, "CBTiskarnaKonektor"), QStringLiteral("WI-FI"));
    control<MemoText>(w, "MemoCase")->setPlainText(QStringLiteral("Big Tower"));
    control<MemoText>(w, "MemoZdroj")->setPlainText(QStringLiteral("Fortron 400W"));
    last(control<QComboBox>(w, "CBZdrojKabelaz"), QStringLiteral("BTX Modular"));
}

// Built once, on the first call, by the lambda and kept in a function-local static; every caller
// gets the same list. Choice values end in CRLF, texts do not, and the company text's line break
// is CRLF.
const QList<QPair<QString, QByteArray>>& dataFiles() {
    static const QList<QPair<QString, QByteArray>> files = [] {
        QList<QPair<QString, QByteArray>> f{
            {"_Telefon.ext", "+420123456"},
            {"_Firma.ext", "Firma s.r.o.\r\nDlouh\xC3\xA1 12"},
            {"_Oddeleni.ext", " "},
            {"_Sestaveno.ext", "5.3.2007\r\n"},
            {"_OS.ext", "??? Linux\r\n"},
            {"_SP.ext", "SP2"},
            {"_WU.ext", "03/2007"},
            {"_SerioveCisloOS.ext", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY"},
            {"_TypPC.ext", "Server\r\n"},
            {"_ZDJmeno.ext", "ASUS P5B"},
            {"_ZDBIOS.ext", "0401"},
            {"_CipsetJmeno.ext", "Intel P965"},
            {"_CipsetVerze.ext", "8.1.1"},
            {"_GrafikaJmeno.ext", "GeForce 7600"},
            {"_GrafikaKonektor.ext", "PCI-E x16\r\n"},
            {"_GrafikaVerze.ext", "93.71"},
            {"_GrafikaPamet.ext", "256"},
            {"_CDDVD1Jmeno.ext", "NEC ND-3550A"},
            {"_CDDVD2Jmeno.ext", "LG GCR-8523B"},
            {"_CDDVD1FW.ext", "1.05"},
            {"_CDDVD2FW.ext", "1.02"},
            {"_SitovaKarta.ext", "Realtek RTL8139"},
            {"_MAC.ext", "00-1A-2B-3C-4D-5E"},
            {"_SouborovyManazer.ext", "TC"},
            {"_ProhlizecObrazku.ext", "IrfanView"},
            {"_Archivator.ext", "7-Zip"},
            {"_Firewall.ext", "ZoneAlarm"},
            {"_Antivirus.ext", "Avast"},
            {"_KancelarskyBalik.ext", "OpenOffice"},
            {"_Prohlizec.ext", "Firefox"},
            {"_EmailovyKlient.ext", "Thunderbird"},
            {"_Kodeky.ext", ""},
            {"_ASPI.ext", "4.71\r\n2"},
            {"_IP.ext", "192.168.1.20"},
            {"_Maska.ext", ""},
            {"_NazevPocitace.ext", "PC-01"},
            {"_Domena.ext", "CORP"},
            {"_CPU.ext", "AMD\r\n"},
            {"_CPUDualCore.ini", "[DualCore]\r\nChecked=1\r\n"},
            {"_CPUFrekvence.ext", "2.4"},
            {"_CPUTyp.ext", "Core 2 Duo E6600"},
            {"_CPUL2Cache.ext", "4MB\r\n"},
            {"_CPUPatice.ext", "Intel LGA 775\r\n"},
        };
        // For n = 2 this adds _2Harddisk.ext with "80GB, Disk 2", _2HarddiskRPM.ext,
        // _2HarddiskCache.ext, _2HarddiskKonektor.ext and _RAID2.ext. The RAID file puts its
        // number after the name, not before.
        for (int n = 1; n <= 4; ++n) {
            const QString d = QString::number(n);
            f.append({"_" + d + "Harddisk.ext", "80GB, Disk " + d.toUtf8()});
            f.append({"_" + d + "HarddiskRPM.ext", "15000\r\n"});
            f.append({"_" + d + "HarddiskCache.ext", "16MB\r\n"});
            f.append({"_" + d + "HarddiskKonektor.ext", "USB\r\n"});
            f.append({"_RAID" + d + ".ext", "RAID 5\r\n"});
        }
        // Memory files follow the disks, with the module text in plain form and type and speed as
        // choices ending in CRLF.
        for (int n = 1; n <= 4; ++n) {
            const QString d = QString::number(n);
            f.append({"_" + d + "Pamet.ext", "1GB Module " + d.toUtf8()});
            f.append({"_" + d + "PametTyp.ext", "SDRAM ECC\r\n"});
            f.append({"_" + d + "PametRychlost.ext", "1800 MHz\r\n"});
        }
        // The remaining devices end the list, in the same order fill sets them.
        f.append({{"_1AVKarta.ext", "SB Live!"},
                  {"_2AVKarta.ext", "TV Tuner"},
                  {"_HerniZarizeni.ext", "Joystick"},
                  {"_Monitor.ext", "Samsung 940N"},
                  {"_MonitorKonektor.ext", "BNC\r\n"},
                  {"_Tiskarna.ext", "HP LaserJet"},
                  {"_TiskarnaKonektor.ext", "WI-FI\r\n"},
                  {"_Case.ext", "Big Tower"},
                  {"_Zdroj.ext", "Fortron 400W"},
                  {"_ZdrojKabelaz.ext", "BTX Modular\r\n"}});
        return f;
    }();
    return files;
}

// Each file lies at dataFolder + owner + suffix and contains its own suffix as UTF-8 bytes. A test
// can therefore tell which file's content ended up where.
void writeDetailFiles(const QString& owner) {
    for (const QString& suffix : OwnerFields::detailSuffixes())
        writeFileBytes(TestEnv::dataFolder() + owner + suffix, suffix.toUtf8());
}

} // namespace GoldenRecord
