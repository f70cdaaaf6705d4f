/*
 * Builds the bytes of a hardware list file from HardwareListValues and writes them in one piece.
 * bytes feeds each value through a Writer in fixed order, reporting a gauge position after each.
 * The Writer encodes the collected text through TextCodec at the end, and save then writes those
 * bytes with QSaveFile.
 */
#include "detect/HardwareList.h"

#include "detect/TextCodec.h"
#include "detect/ValueRules.h"

#include <QSaveFile>

namespace detect::HardwareList {

QString fileName(const QString& owner) {
    return QStringLiteral("HWList_") + ValueRules::fileNamePart(owner) + QStringLiteral(".det");
}

namespace {
class Writer {
public:
    explicit Writer(const std::function<void(int)>& gauge) : m_gauge(gauge) {}

    // An empty value writes nothing, so a value that was not detected leaves no section in the
    // file.
    void record(const QString& name, const QString& value) {
        if (value.isEmpty())
            return;
        section(name);
        key(name, value);
        separator();
    }
    // Writes the interface key beside the size whenever the size is present, even if the interface
    // text is empty.
    void disk(const QString& name, const QString& value, const QString& interfaceText) {
        if (value.isEmpty())
            return;
        section(name);
        key(name, value);
        key(name + QStringLiteral(" Interface"), interfaceText);
        separator();
    }
    void gauge(int percent) {
        if (m_gauge)
            m_gauge(percent);
    }
    QByteArray bytes() const { return TextCodec::encode(m_text); }

private:
    void section(const QString& name) { m_text += QLatin1Char('[') + name + QStringLiteral("]\r\n"); }
    void key(const QString& name, const QString& value) {
        m_text += name + QLatin1Char('=') + value + QStringLiteral("\r\n");
    }
    // Each record ends in CR CR LF, the lone-CR line of the format.
    void separator() { m_text += QStringLiteral("\r\r\n"); }

    QString m_text;
    // Held by reference: the callback given to bytes() must outlive the Writer, which it does
    // because the Writer lives only inside that call.
    const std::function<void(int)>& m_gauge;
};
} // namespace

QByteArray bytes(const HardwareListValues& v, const std::function<void(int)>& gauge) {
    static const char* const ordinals[] = {"1st", "2nd", "3rd", "4th"};
    Writer w(gauge);
    w.record(QStringLiteral("Owner`s Name"), v.owner);
    w.gauge(3);
    w.record(QStringLiteral("Company"), v.company);
    w.gauge(6);
    w.gauge(9);
    w.record(QStringLiteral("Service Pack"), v.servicePack);
    w.gauge(12);
    w.record(QStringLiteral("Build Date"), v.buildDate);
    w.gauge(13);
    w.record(QStringLiteral("Windows Product Key"), v.productKey);
    w.gauge(15);
    w.record(QStringLiteral("Motherboard"), v.motherboard);
    w.gauge(18);
    w.record(QStringLiteral("BIOS"), v.bios);
    w.gauge(21);
    w.record(QStringLiteral("Graphic Card"), v.graphicCard);
    w.gauge(24);
    w.record(QStringLiteral("Drivers Version Of Graphic Card"), v.graphicDriver);
    w.gauge(27);
    w.record(QStringLiteral("1st CD/DVD"), v.cd1);
    w.gauge(30);
    w.record(QStringLiteral("Firmware Of 1st CD/DVD"), v.cd1Firmware);
    w.gauge(33);
    w.record(QStringLiteral("2nd CD/DVD"), v.cd2);
    w.gauge(36);
    w.record(QStringLiteral("Firmware Of 2nd CD/DVD"), v.cd2Firmware);
    w.gauge(39);
    // Disks report 42, 45, 48 and 51; an empty size skips its record but not its gauge step.
    for (int i = 0; i < 4; ++i) {
        w.disk(QLatin1String(ordinals[i]) + QStringLiteral(" Hard Drive"), v.disk[i], v.diskInterface[i]);
        w.gauge(42 + 3 * i);
    }
    // The maker text and the frequency are written only with a processor name; the frequency is
    // also skipped when it is empty.
    if (!v.cpu.isEmpty())
        w.record(QStringLiteral("CPU"), ValueRules::cpuMakerText(v.cpu));
    w.gauge(54);
    if (v.dualCore)
        w.record(QStringLiteral("Core"), QStringLiteral("Dual Core"));
    w.gauge(57);
    if (!v.cpu.isEmpty())
        w.record(QStringLiteral("CPU Frequency"), v.cpuFrequency);
    w.gauge(60);
    w.record(QStringLiteral("CPU Type"), v.cpuType);
    w.gauge(63);
    w.record(QStringLiteral("Computer Name"), v.computerName);
    w.gauge(66);
    w.record(QStringLiteral("Domain"), v.domain);
    w.gauge(69);
    w.record(QStringLiteral("Group"), v.group);
    w.gauge(69);
    // Both adapter fields share the "Network Card" name; each is written only when non-empty.
    w.record(QStringLiteral("Network Card"), v.networkChosen);
    w.gauge(72);
    w.record(QStringLiteral("Network Card"), v.networkSingle);
    w.gauge(72);
    if (v.dhcp)
        w.record(QStringLiteral("Address Assign"), QStringLiteral("DHCP"));
    w.gauge(75);
    w.record(QStringLiteral("IP Address"), v.ipAddress);
    w.gauge(78);
    w.record(QStringLiteral("Mask"), v.mask);
    w.gauge(81);
    w.record(QStringLiteral("MAC Address"), v.macAddress);
    w.gauge(84);
    // Memory reports 87, 90, 93 and 96 before the monitor's 98.
    for (int i = 0; i < 4; ++i) {
        w.record(QLatin1String(ordinals[i]) + QStringLiteral(" Memory Size"), v.memory[i]);
        w.gauge(87 + 3 * i);
    }
    w.record(QStringLiteral("Monitor"), v.monitor);
    w.gauge(98);
    w.record(QStringLiteral("Printer"), v.printer);
    w.gauge(100);
    // The tag record is always last and, its value being non-empty, always written.
    w.record(QStringLiteral("Temp"), QLatin1String(kTag));
    return w.bytes();
}

bool save(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    // A failure at open, write or commit cancels the write, so the file at path is left as it was;
    // the error text is the save file's last error.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace detect::HardwareList
