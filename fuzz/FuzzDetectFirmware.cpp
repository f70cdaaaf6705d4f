// The detection's parsers of raw firmware data: the SMBIOS table and entry
// point, EDID blocks and the CPU/firmware text rules.
#include "detect/ValueRules.h"
#include "detect/platform/Edid.h"
#include "detect/platform/SmbiosTables.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    detect::SmbiosTables::memoryDeviceSizes(bytes);
    int major = 0, minor = 0;
    detect::SmbiosTables::version(bytes, &major, &minor);
    detect::Edid::monitorName(bytes);
    const QString text = QString::fromLatin1(bytes);
    detect::ValueRules::driveFirmware(text);
    detect::ValueRules::cpuFrequencyText(text);
    detect::ValueRules::installDateText(text);
    return 0;
}
