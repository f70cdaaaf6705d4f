/*
 * Reads memory device sizes from a raw SMBIOS structure table by walking each structure's
 * formatted part and the string set after it, and reads the version from a 32-bit or 64-bit entry
 * point.
 */
#include "detect/platform/SmbiosTables.h"

namespace detect::SmbiosTables {

namespace {
// Little-endian read of the given byte count: bytes 0x34 then 0x12 give 0x1234.
quint32 little(const QByteArray& b, qsizetype at, int bytes) {
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | quint8(b.at(at + i));
    return v;
}
} // namespace

QList<qint64> memoryDeviceSizes(const QByteArray& table) {
    QList<qint64> sizes;
    qsizetype at = 0;
    while (at + 4 <= table.size()) {
        const int type = quint8(table.at(at));
        const int length = quint8(table.at(at + 1));
        // A length below the 4-byte header or past the end means the table cannot be walked
        // further, so the sizes found so far are returned.
        if (length < 4 || at + length > table.size())
            break;
        if (type == 17 && length >= 0x0E) {
            const quint32 size = little(table, at + 0x0C, 2);
            qint64 bytes = 0;
            // A 16-bit size of 0x7FFF defers to the 32-bit field at 0x1C in MiB; otherwise bit 15
            // set means KiB and clear means MiB, so 0x2000 gives 8 GiB and 0x8200 gives 512 KiB,
            // while 0 and 0xFFFF give no size.
            if (size == 0x7FFF && length >= 0x20)
                bytes = qint64(little(table, at + 0x1C, 4) & 0x7FFFFFFF) * 1024 * 1024;
            else if (size != 0 && size != 0xFFFF)
                bytes = (size & 0x8000) ? qint64(size & 0x7FFF) * 1024 : qint64(size) * 1024 * 1024;
            if (bytes > 0)
                sizes.append(bytes);
        }
        if (type == 127)
            break;
        // The strings follow the formatted part and end with two NULs.
        qsizetype end = at + length;
        // A structure without strings is followed straight away by its two NULs, which this loop
        // finds at once.
        while (end + 1 < table.size() && !(table.at(end) == 0 && table.at(end + 1) == 0))
            ++end;
        at = end + 2;
    }
    return sizes;
}

bool version(const QByteArray& entryPoint, int* major, int* minor) {
    // The 64-bit entry point keeps the version at bytes 7 and 8, the 32-bit one at bytes 6 and 7.
    if (entryPoint.startsWith("_SM3_") && entryPoint.size() >= 9) {
        *major = quint8(entryPoint.at(7));
        *minor = quint8(entryPoint.at(8));
        return true;
    }
    if (entryPoint.startsWith("_SM_") && entryPoint.size() >= 8) {
        *major = quint8(entryPoint.at(6));
        *minor = quint8(entryPoint.at(7));
        return true;
    }
    return false;
}

} // namespace detect::SmbiosTables
