/*
 * Builds detection-utility files in memory and turns what an import read from them back into text,
 * so tests can compare both against fixed expectations. detFile lays an ordered key/value list out
 * as the utility's sections and encodes it with AnsiCodec. complete supplies a full list of values
 * to feed it. golden exposes a static table of section, control and expected text. describe
 * flattens an import's record into "control=value" strings, in the order the import lists its
 * fields.
 */
#include "support/import/ImportFixture.h"

#include "common/AnsiCodec.h"

namespace ImportFixture {

namespace {

// Each row pairs a section of the utility's file with the control that should show its text. A
// section can appear in two rows: "1st Hard Drive" fills both the disk's memo and its connector
// box. An empty text expects an empty control. The third disk's connector is expected to show the
// dashed text, not an empty string.
const GoldenRow kGolden[] = {
    {"Owner`s Name", "MemoMajitel", "Jan Novák"},
    {"Company", "MemoAdresaFirmy", "Novák Stavby s.r.o."},
    {"Service Pack", "MemoSP", "SP2"},
    {"Windows Product Key", "MemoOSSerial", "KQ7TW-M2HP3-9XCRJ-GV4D8-YT6BH"},
    {"Motherboard", "MemoZakladniDeskaJmeno", "ASUSTeK Computer INC. P5K"},
    {"BIOS", "MemoZakladniDeskaBIOS", "0902 v2.5"},
    {"Graphic Card", "MemoGrafikaJmeno", "NVIDIA GeForce 8600 GT"},
    {"Drivers Version Of Graphic Card", "MemoGrafikaVerze", "6.14.11.6921"},
    {"1st CD/DVD", "MemoCDDVD1Jmeno", "HL-DT-ST DVDRAM GSA-H62N ATA Device"},
    {"Firmware Of 1st CD/DVD", "MemoCDDVD1FW", "CL00"},
    {"2nd CD/DVD", "MemoCDDVD2Jmeno", "TSSTcorp CDDVDW SH-S203N ATA Device"},
    {"Firmware Of 2nd CD/DVD", "MemoCDDVD2FW", "SB01"},
    {"1st Hard Drive", "Memo1Harddisk", "250GB, WDC WD2500AAKS-00VSA0"},
    {"1st Hard Drive", "CBKonektor1Harddisk", "IDE"},
    {"2nd Hard Drive", "Memo2Harddisk", "500GB, WD 5000AAV External USB Device"},
    {"2nd Hard Drive", "CBKonektor2Harddisk", "USB"},
    {"3rd Hard Drive", "Memo3Harddisk", ""},
    {"3rd Hard Drive", "CBKonektor3Harddisk", "-----------"},
    {"4th Hard Drive", "Memo4Harddisk", ""},
    {"CPU", "CBCPU", "Intel"},
    {"CPU Frequency", "MemoCPUFrekvence", "2.666"},
    {"CPU Type", "MemoCPUTyp", "x86 Family 6 Model 15 Stepping 11"},
    {"Computer Name", "MemoNazevPocitace", "NOVAK-PC"},
    {"Domain", "MemoDomena", ""},
    {"Group", "MemoSkupina", "KANCELAR"},
    {"Network Card", "MemoSitovaKarta", "Realtek RTL8168/8111 PCI-E Gigabit Ethernet NIC"},
    {"MAC Address", "MemoMAC", "00-1A-92-3C-5D-7E"},
    {"IP Address", "MemoIPAdresa", ""}, // assigned by DHCP
    {"Mask", "MemoMaska", ""},
    {"1st Memory Size", "Memo1Pamet", "1GB"},
    {"2nd Memory Size", "Memo2Pamet", "1GB"},
    {"3rd Memory Size", "Memo3Pamet", ""},
    {"4th Memory Size", "Memo4Pamet", ""},
    {"Monitor", "MemoMonitor", "Samsung SyncMaster 931BF"},
    {"Printer", "MemoTiskarna", "HP LaserJet 1020"},
};

} // namespace

// The span views a namespace-scope array, so it stays valid for the whole run.
std::span<const GoldenRow> golden() {
    return kGolden;
}

QByteArray detFile(const Values& values, const QString& tag) {
    // Every record is closed by this three-character line. The interface merge below relies on
    // finding it at the end of the text.
    const QString separator = QStringLiteral("\r\r\n");
    QString text;
    for (const auto& [key, value] : values) {
        // Traced: ("1st Hard Drive", "250GB, X") gives "[1st Hard Drive]\r\n1st Hard Drive=250GB,
        // X\r\n\r\r\n". The next pair, ("1st Hard Drive Interface", "IDE"), finds that ending,
        // chops it off and appends "1st Hard Drive Interface=IDE\r\n\r\r\n", so one record holds
        // two key lines. An Interface key that arrives while the text is still empty gets a
        // section of its own.
        const QString line = key + QLatin1Char('=') + value + QStringLiteral("\r\n");
        // A disk's interface is a second key of the disk's record.
        if (key.endsWith(QLatin1String(" Interface")) && text.endsWith(separator)) {
            text.chop(separator.size());
            text += line + separator;
            continue;
        }
        text += QLatin1Char('[') + key + QStringLiteral("]\r\n") + line + separator;
    }
    // The Temp record is always written last, after every value, holding the caller's tag or the
    // header's default.
    text += QStringLiteral("[Temp]\r\nTemp=") + tag + QStringLiteral("\r\n") + separator;
    // The whole text is encoded in one call, so non-ASCII letters in values take AnsiCodec's byte
    // form rather than UTF-8.
    return AnsiCodec::encode(text);
}

// Every disk comes with an Interface key, so detFile merges four records. There is no Domain key,
// and IP Address and Mask carry values. Order matters to detFile, and here MAC Address follows
// Mask.
Values complete() {
    return {
        {"Owner`s Name", "Jan Novák"},
        {"Company", "Novák a syn, s.r.o."},
        {"Service Pack", "SP2"},
        {"Build Date", "15.03.2007"},
        {"Windows Product Key", "ABCDE-FGHIJ-KLMNO-PQRST-UVWXY"},
        {"Motherboard", "ASUSTeK Computer INC. P5B-Deluxe"},
        {"BIOS", "ASUS - 6000814 v1.4"},
        {"Graphic Card", "NVIDIA GeForce 7600 GS"},
        {"Drivers Version Of Graphic Card", "6.14.11.6921"},
        {"1st CD/DVD", "PLEXTOR DVDR PX-760A"},
        {"Firmware Of 1st CD/DVD", "1.07"},
        {"2nd CD/DVD", "LITE-ON DVD SOHD-16P9S"},
        {"Firmware Of 2nd CD/DVD", "FS0C"},
        {"1st Hard Drive", "250GB, WDC WD2500KS-00MJB0"},
        {"1st Hard Drive Interface", "IDE"},
        {"2nd Hard Drive", "80GB, ST380011A"},
        {"2nd Hard Drive Interface", "SCSI"},
        {"3rd Hard Drive", "4009754624 bytes, USB Flash Disk"},
        {"3rd Hard Drive Interface", "USB"},
        {"4th Hard Drive", "500GB, SAMSUNG HD501LJ"},
        {"4th Hard Drive Interface", "1394"},
        {"CPU", "Intel"},
        {"Core", "Dual Core"},
        {"CPU Frequency", "2.400"},
        {"CPU Type", "Intel(R) Core(TM)2 CPU 6600 @ 2.40GHz"},
        {"Computer Name", "UCTARNA-PC"},
        {"Group", "KANCELAR"},
        {"Network Card", "Marvell Yukon 88E8056 PCI-E Gigabit Ethernet Controller"},
        {"IP Address", "192.168.1.20"},
        {"Mask", "255.255.255.0"},
        {"MAC Address", "00-1A-92-3B-4C-5D"},
        {"1st Memory Size", "1GB"},
        {"2nd Memory Size", "1GB"},
        {"3rd Memory Size", "512MB"},
        {"4th Memory Size", "512MB"},
        {"Monitor", "Plug and Play Monitor"},
        {"Printer", "HP LaserJet 1020"},
    };
}

// Each field yields one or two entries, depending on its kind. The value is looked up in
// imported.record by the field itself.
QStringList describe(const HardwareList::Import& imported) {
    const auto state = [](bool checked) {
        return checked ? QStringLiteral("checked") : QStringLiteral("unchecked");
    };
    QStringList entries;
    for (const OwnerField* field : imported.fields()) {
        const FieldValue& value = imported.record[*field];
        const QString control = field->controlName() + QLatin1Char('=');
        switch (field->kind) {
        // A build date gives two entries: the date in ISO form, then the partner control's name
        // with "=set" or "=unset" taken from value.partner.
        case FieldKind::BuildDate:
            entries.append(control + value.date.toString(Qt::ISODate));
            entries.append(QLatin1String(field->partner) +
                           (value.partner ? QStringLiteral("=set") : QStringLiteral("=unset")));
            break;
        // An ini flag reports only its partner bool as checked or unchecked; the field's text is
        // not shown.
        case FieldKind::IniFlag:
            entries.append(control + state(value.partner));
            break;
        // Radio and address fields give the text first, then the partner control's checked state
        // as a second entry.
        case FieldKind::Radio:
        case FieldKind::AddressFlag:
            entries.append(control + value.text);
            entries.append(QLatin1String(field->partner) + QLatin1Char('=') + state(value.partner));
            break;
        // Every other kind is its control name and text alone, for example "MemoSP=SP2".
        default:
            entries.append(control + value.text);
            break;
        }
    }
    return entries;
}

} // namespace ImportFixture
