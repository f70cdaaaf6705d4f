#include "GoldenRecord.h"

#include "common/Clock.h"
#include "core/OwnerFields.h"
#include "record/TFormHlavni.h"
#include "support/TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>

namespace GoldenRecord {

namespace {
void last(QComboBox* combo, const QString& expected) {
    // The last real item: the one before the placeholder, or the last one.
    const bool placeholder = combo->itemText(combo->count() - 1).startsWith(QLatin1String("---"));
    combo->setCurrentIndex(combo->count() - (placeholder ? 2 : 1));
    if (combo->currentText() != expected)
        ADD_FAILURE() << combo->objectName().toStdString() << " has no last item " << expected.toStdString();
}
} // namespace

void fill(TFormHlavni& w) {
    Clock::setFixed(QDateTime(QDate(2007, 3, 5), QTime(12, 0)));
    w.MemoMajitel->setText(owner);
    w.MemoTelefon->setText(QStringLiteral("+420123456"));
    w.MemoAdresaFirmy->setPlainText(QStringLiteral("Firma s.r.o.\nDlouhá 12"));
    w.MemoOddeleni->setText(QStringLiteral(" "));
    w.BtnNastaveniSestaveni->click();
    last(w.CBOS, QStringLiteral("??? Linux"));
    w.MemoSP->setText(QStringLiteral("SP2"));
    w.MemoWU->setPlainText(QStringLiteral("03/2007"));
    w.MemoOSSerial->setPlainText(QStringLiteral("abcde-fghij-klmno-pqrst-uvwxy"));
    last(w.CBTypPocitace, QStringLiteral("Server"));
    w.MemoZakladniDeskaJmeno->setText(QStringLiteral("ASUS P5B"));
    w.MemoZakladniDeskaBIOS->setText(QStringLiteral("0401"));
    w.MemoCipsetJmeno->setText(QStringLiteral("Intel P965"));
    w.MemoCipsetVerze->setText(QStringLiteral("8.1.1"));
    w.MemoGrafikaJmeno->setText(QStringLiteral("GeForce 7600"));
    last(w.CBGrafickaKartaKonektor, QStringLiteral("PCI-E x16"));
    w.MemoGrafikaVerze->setText(QStringLiteral("93.71"));
    w.MemoGrafikaPamet->setText(QStringLiteral("256"));
    w.MemoCDDVD1Jmeno->setText(QStringLiteral("NEC ND-3550A"));
    w.MemoCDDVD2Jmeno->setText(QStringLiteral("LG GCR-8523B"));
    w.MemoCDDVD1FW->setText(QStringLiteral("1.05"));
    w.MemoCDDVD2FW->setText(QStringLiteral("1.02"));
    w.MemoSitovaKarta->setText(QStringLiteral("Realtek RTL8139"));
    w.MemoMAC->setText(QStringLiteral("00-1a-2b-3c-4d-5e"));
    const QStringList software{"TC",         "IrfanView", "7-Zip",       "ZoneAlarm", "Avast",
                               "OpenOffice", "Firefox",   "Thunderbird", "",          "4.71\n2"};
    for (int i = 0; i < 10; ++i) {
        w.softwareRows()[size_t(i)].box->setChecked(true);
        w.softwareRows()[size_t(i)].memo->setProperty(i < 9 ? "text" : "plainText", software[i]);
    }
    w.CBDHCP->setChecked(false);
    w.MemoIPAdresa->setText(QStringLiteral("192.168.1.20"));
    w.MemoMaska->clear();
    w.MemoNazevPocitace->setText(QStringLiteral("PC-01"));
    w.RBDomena->setChecked(true);
    w.MemoDomena->setText(QStringLiteral("CORP"));
    w.CBCPU->setCurrentIndex(0);
    w.CBDualCore->setChecked(true);
    w.MemoCPUFrekvence->setText(QStringLiteral("2.4"));
    w.MemoCPUTyp->setText(QStringLiteral("Core 2 Duo E6600"));
    last(w.CBCPUL2Cache, QStringLiteral("4MB"));
    last(w.CBCPUPatice, QStringLiteral("Intel LGA 775"));
    QWidget* disks[] = {w.Memo1Harddisk, w.Memo2Harddisk, w.Memo3Harddisk, w.Memo4Harddisk};
    QComboBox* rpm[] = {w.CBRPM1Harddisk, w.CBRPM2Harddisk, w.CBRPM3Harddisk, w.CBRPM4Harddisk};
    QComboBox* cache[] = {w.CBCache1Harddisk, w.CBCache2Harddisk, w.CBCache3Harddisk, w.CBCache4Harddisk};
    QComboBox* plug[] = {w.CBKonektor1Harddisk, w.CBKonektor2Harddisk, w.CBKonektor3Harddisk,
                         w.CBKonektor4Harddisk};
    QComboBox* raid[] = {w.CBRAID1, w.CBRAID2, w.CBRAID3, w.CBRAID4};
    for (int i = 0; i < 4; ++i) {
        disks[i]->setProperty(i < 3 ? "text" : "plainText", QStringLiteral("80GB, Disk %1").arg(i + 1));
        last(rpm[i], QStringLiteral("15000"));
        last(cache[i], QStringLiteral("16MB"));
        last(plug[i], QStringLiteral("USB"));
        last(raid[i], QStringLiteral("RAID 5"));
    }
    MemoLine* memories[] = {w.Memo1Pamet, w.Memo2Pamet, w.Memo3Pamet, w.Memo4Pamet};
    QComboBox* type[] = {w.CBTyp1Pamet, w.CBTyp2Pamet, w.CBTyp3Pamet, w.CBTyp4Pamet};
    QComboBox* speed[] = {w.CBRychlost1Pamet, w.CBRychlost2Pamet, w.CBRychlost3Pamet, w.CBRychlost4Pamet};
    for (int i = 0; i < 4; ++i) {
        memories[i]->setText(QStringLiteral("1GB Module %1").arg(i + 1));
        last(type[i], QStringLiteral("SDRAM ECC"));
        last(speed[i], QStringLiteral("1800 MHz"));
    }
    w.Memo1AVKarta->setText(QStringLiteral("SB Live!"));
    w.Memo2AVKarta->setText(QStringLiteral("TV Tuner"));
    w.MemoHerniZarizeni->setText(QStringLiteral("Joystick"));
    w.MemoMonitor->setPlainText(QStringLiteral("Samsung 940N"));
    last(w.CBMonitorKonektor, QStringLiteral("BNC"));
    w.MemoTiskarna->setPlainText(QStringLiteral("HP LaserJet"));
    last(w.CBTiskarnaKonektor, QStringLiteral("WI-FI"));
    w.MemoCase->setPlainText(QStringLiteral("Big Tower"));
    w.MemoZdroj->setPlainText(QStringLiteral("Fortron 400W"));
    last(w.CBZdrojKabelaz, QStringLiteral("BTX Modular"));
}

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
        for (int n = 1; n <= 4; ++n) {
            const QString d = QString::number(n);
            f.append({"_" + d + "Harddisk.ext", "80GB, Disk " + d.toUtf8()});
            f.append({"_" + d + "HarddiskRPM.ext", "15000\r\n"});
            f.append({"_" + d + "HarddiskCache.ext", "16MB\r\n"});
            f.append({"_" + d + "HarddiskKonektor.ext", "USB\r\n"});
            f.append({"_RAID" + d + ".ext", "RAID 5\r\n"});
        }
        for (int n = 1; n <= 4; ++n) {
            const QString d = QString::number(n);
            f.append({"_" + d + "Pamet.ext", "1GB Module " + d.toUtf8()});
            f.append({"_" + d + "PametTyp.ext", "SDRAM ECC\r\n"});
            f.append({"_" + d + "PametRychlost.ext", "1800 MHz\r\n"});
        }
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

void writeDetailFiles(const QString& owner) {
    for (const QString& suffix : OwnerFields::detailSuffixes())
        writeFileBytes(TestEnv::dataFolder() + owner + suffix, suffix.toUtf8());
}

} // namespace GoldenRecord
