#include "core/zip/ZipLayout.h"

#include "common/AnsiCodec.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kEnd64Signature = 0x06064b50;
constexpr quint32 kLocator64Signature = 0x07064b50;
constexpr quint32 kDescriptorSignature = 0x08074b50;
constexpr qint64 kLocalSize = 30;
constexpr qint64 kCentralSize = 46;
constexpr qint64 kEndSize = 22;
constexpr qint64 kEnd64Size = 56;
constexpr qint64 kLocatorSize = 20;
constexpr qint64 kLongestComment = 0xffff;
constexpr quint16 kZip64Extra = 0x0001;
constexpr quint16 kDataDescriptor = 0x0008;
constexpr quint32 kAllOnes32 = 0xffffffff;
constexpr qint64 kWindowSize = 256 * 1024;
constexpr quint16 kNtfsExtra = 0x000a;
constexpr quint16 kTimestampExtra = 0x5455;   // "UT"
constexpr quint16 kUnicodePathExtra = 0x7075; // "up"
// 100 ns steps from 1601 to 1970.
constexpr quint64 kFiletimeEpoch = 116444736000000000ULL;

quint16 u16(const uchar* p) {
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const uchar* p) {
    return qFromLittleEndian<quint32>(p);
}
quint64 u64(const uchar* p) {
    return qFromLittleEndian<quint64>(p);
}

// Reads the ZIP64 extra field's values into fields, in their order (only
// the fields whose 32-bit value is all ones are stored there); false when
// the extra data holds no such field or too few values.
bool zip64Values(const uchar* extra, qint64 length, quint64* const* fields, qint64 count) {
    qint64 at = 0;
    while (at + 4 <= length) {
        const quint16 id = u16(extra + at);
        const qint64 size = u16(extra + at + 2);
        if (at + 4 + size > length)
            return false;
        if (id == kZip64Extra) {
            if (count * 8 > size)
                return false;
            for (qint64 i = 0; i < count; ++i)
                *fields[i] = u64(extra + at + 4 + 8 * i);
            return true;
        }
        at += 4 + size;
    }
    return false;
}

// Info-ZIP's Unicode path field: version 1, the CRC-32 of the name it
// stands for, then that name in UTF-8. A field of another name (renamed
// since by a tool that left it) is not taken.
QByteArray unicodePath(const uchar* extra, qint64 length, const QByteArray& name) {
    qint64 at = 0;
    while (at + 4 <= length) {
        const quint16 id = u16(extra + at);
        const qint64 size = u16(extra + at + 2);
        if (at + 4 + size > length)
            return {};
        const uchar* data = extra + at + 4;
        if (id == kUnicodePathExtra && size > 5 && data[0] == 1) {
            const quint32 crc =
                quint32(::crc32(0, reinterpret_cast<const Bytef*>(name.constData()), uInt(name.size())));
            if (u32(data + 1) != crc)
                return {};
            QByteArray utf8(reinterpret_cast<const char*>(data + 5), size - 5);
            return AnsiCodec::isValidUtf8(utf8) && !utf8.contains('\0') ? utf8 : QByteArray();
        }
        at += 4 + size;
    }
    return {};
}

} // namespace

// The exact modification times of an extra field block: the NTFS field's
// (100 ns) and the extended timestamp's (seconds). Each is kept where found
// first.
void ZipLayout::readTimes(const uchar* extra, qint64 length, Times& times) {
    qint64 at = 0;
    while (at + 4 <= length) {
        const quint16 id = u16(extra + at);
        const qint64 size = u16(extra + at + 2);
        if (at + 4 + size > length)
            return;
        const uchar* data = extra + at + 4;
        if (id == kTimestampExtra && !times.extended && size >= 5 && (data[0] & 0x01)) {
            // The modification time comes first when its flag is set.
            times.extended = true;
            times.seconds = qint32(u32(data + 1));
        } else if (id == kNtfsExtra && !times.ntfs) {
            // Four reserved bytes, then tagged attributes; tag 1 holds the
            // modification, access and creation times.
            for (qint64 tag = 4; tag + 4 <= size;) {
                const qint64 tagSize = u16(data + tag + 2);
                if (tag + 4 + tagSize > size)
                    break;
                if (u16(data + tag) == 0x0001 && tagSize >= 24) {
                    const quint64 filetime = u64(data + tag + 4);
                    if (filetime != 0) {
                        times.ntfs = true;
                        times.filetime = filetime;
                    }
                    break;
                }
                tag += 4 + tagSize;
            }
        }
        at += 4 + size;
    }
}

void ZipLayout::applyTimes(const Times& times, Record& record) {
    record.exactTime = times.ntfs || times.extended;
    if (times.ntfs) {
        // Signed arithmetic: a time before 1970 is valid.
        const qint64 steps = qint64(times.filetime - kFiletimeEpoch);
        qint64 seconds = steps / 10000000;
        qint64 rest = steps % 10000000;
        if (rest < 0) {
            rest += 10000000;
            --seconds;
        }
        record.modified = seconds;
        record.modifiedNs = qint32(rest * 100);
    } else if (times.extended) {
        record.modified = times.seconds;
        record.modifiedNs = 0;
    }
}

bool ZipLayout::Window::load(quint64 offset, qint64 length) {
    if (offset >= m_start && offset - m_start + quint64(length) <= quint64(m_bytes.size()))
        return true;
    if (!m_file.seek(qint64(offset)))
        return false;
    m_bytes = m_file.read(std::max(length, kWindowSize));
    m_start = offset;
    return m_bytes.size() >= length;
}

const uchar* ZipLayout::Window::at(quint64 offset) const {
    return reinterpret_cast<const uchar*>(m_bytes.constData()) + (offset - m_start);
}

ZipLayout::ZipLayout(const QString& path) : m_file(path), m_central(m_file), m_local(m_file) {}

bool ZipLayout::open() {
    if (!m_file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    m_size = quint64(m_file.size());
    if (m_size < quint64(kEndSize))
        return false;
    const quint64 tailStart = m_size - std::min<quint64>(m_size, kEndSize + kLongestComment);
    if (!m_file.seek(qint64(tailStart)))
        return false;
    const QByteArray tail = m_file.read(qint64(m_size - tailStart));
    const auto* bytes = reinterpret_cast<const uchar*>(tail.constData());
    // The last end record that describes a directory lying right in front
    // of it: a comment may hold the signature, the directory's own data may
    // not. Only that one directory is walked, so a comment full of end
    // records costs no more than one.
    for (qint64 at = tail.size() - kEndSize; at >= 0; --at) {
        if (u32(bytes + at) != kEndSignature)
            continue;
        Directory directory;
        if (describedBy(bytes + at, tailStart + quint64(at), directory))
            return walk(directory);
    }
    return false;
}

namespace {

// A field of the end record agrees with the ZIP64 end record when it holds
// all ones (the value is too large for it) or the same value; a count may
// also hold the count's low 16 bits.
bool agrees(quint64 field, quint64 wide, quint64 allOnes) {
    return field == allOnes || field == wide;
}
bool countAgrees(quint64 field, quint64 wide) {
    return field == 0xffff || field == (wide & 0xffff);
}

} // namespace

bool ZipLayout::describedBy(const uchar* record, quint64 end, Directory& directory) {
    quint64 disk = u16(record + 4);
    quint64 directoryDisk = u16(record + 6);
    quint64 onThisDisk = u16(record + 8);
    quint64 count = u16(record + 10);
    quint64 size = u32(record + 12);
    quint64 offset = u32(record + 16);
    quint64 limit = end;
    directory.wideCount = false;
    if (end >= quint64(kLocatorSize) && m_central.load(end - kLocatorSize, kLocatorSize) &&
        u32(m_central.at(end - kLocatorSize)) == kLocator64Signature) {
        // One disk: the ZIP64 end record on it, right before its locator.
        const uchar* locator = m_central.at(end - kLocatorSize);
        const quint64 end64 = u64(locator + 8);
        if (u32(locator + 4) != 0 || u32(locator + 16) > 1)
            return false;
        const quint64 locatorStart = end - kLocatorSize;
        if (end64 > locatorStart - std::min<quint64>(locatorStart, kEnd64Size) ||
            !m_central.load(end64, kEnd64Size) || u32(m_central.at(end64)) != kEnd64Signature)
            return false;
        const uchar* wide = m_central.at(end64);
        // Its size leaves out the signature and the size itself; what
        // follows its fixed part up to the locator is its extensible data.
        if (u64(wide + 4) != locatorStart - end64 - 12)
            return false;
        const quint64 wideDisk = u32(wide + 16);
        const quint64 wideDirectoryDisk = u32(wide + 20);
        const quint64 wideOnThisDisk = u64(wide + 24);
        const quint64 wideCount = u64(wide + 32);
        const quint64 wideSize = u64(wide + 40);
        const quint64 wideOffset = u64(wide + 48);
        if (!agrees(disk, wideDisk, 0xffff) || !agrees(directoryDisk, wideDirectoryDisk, 0xffff) ||
            !countAgrees(onThisDisk, wideOnThisDisk) || !countAgrees(count, wideCount) ||
            !agrees(size, wideSize, kAllOnes32) || !agrees(offset, wideOffset, kAllOnes32))
            return false;
        disk = wideDisk;
        directoryDisk = wideDirectoryDisk;
        onThisDisk = wideOnThisDisk;
        count = wideCount;
        size = wideSize;
        offset = wideOffset;
        limit = end64;
        directory.wideCount = true;
    }
    // A single file, the directory filling the space up to the end records.
    if (disk != 0 || directoryDisk != 0 || onThisDisk != count || offset > limit || size != limit - offset ||
        count > size / kCentralSize)
        return false;
    directory.count = count;
    directory.offset = offset;
    directory.size = size;
    return true;
}

bool ZipLayout::walk(const Directory& directory) {
    // The records one after the other, filling the directory to its last
    // byte; as many as the end record counts. Without a ZIP64 end record
    // its 16 bits hold the count's low bits: writers that know no ZIP64
    // store a larger count so, and the directory's size still says where
    // the records end.
    const quint64 end = directory.offset + directory.size;
    quint64 at = directory.offset;
    quint64 found = 0;
    while (at < end) {
        if (end - at < quint64(kCentralSize) || !m_central.load(at, kCentralSize))
            return false;
        const uchar* header = m_central.at(at);
        if (u32(header) != kCentralSignature)
            return false;
        const quint64 length = quint64(kCentralSize) + u16(header + 28) + u16(header + 30) + u16(header + 32);
        if (length > end - at)
            return false;
        at += length;
        ++found;
    }
    if (directory.wideCount ? found != directory.count : (found & 0xffff) != directory.count)
        return false;
    m_count = found;
    m_directory = directory.offset;
    m_directoryEnd = end;
    m_next = directory.offset;
    m_spans.reserve(size_t(found));
    return true;
}

bool ZipLayout::parseCentral(const uchar* header, Record& record, Times& times) {
    const qint64 nameLength = u16(header + 28);
    const qint64 extraLength = u16(header + 30);
    const uchar* extra = header + kCentralSize + nameLength;
    record.system = quint8(u16(header + 4) >> 8);
    record.flags = u16(header + 8);
    record.method = u16(header + 10);
    record.dosTime = u16(header + 12);
    record.dosDate = u16(header + 14);
    record.crc = u32(header + 16);
    record.compressedSize = u32(header + 20);
    record.size = u32(header + 24);
    record.attributes = u32(header + 38);
    record.offset = u32(header + 42);
    record.name = QByteArray(reinterpret_cast<const char*>(header + kCentralSize), nameLength);
    record.named = true;
    record.unicodeName = unicodePath(extra, extraLength, record.name);
    quint64* wide[3];
    qint64 wideCount = 0;
    for (quint64* field : {&record.size, &record.compressedSize, &record.offset}) {
        if (*field == kAllOnes32)
            wide[wideCount++] = field;
    }
    const bool values = wideCount == 0 || zip64Values(extra, extraLength, wide, wideCount);
    readTimes(extra, extraLength, times);
    // No writer stores a NUL in a name.
    return values && !record.name.contains('\0');
}

bool ZipLayout::next(Record& record) {
    record = Record();
    if (quint64(m_read) >= m_count || m_next + kCentralSize > m_directoryEnd ||
        !m_central.load(m_next, kCentralSize))
        return false;
    const uchar* header = m_central.at(m_next);
    if (u32(header) != kCentralSignature)
        return false;
    const qint64 length = kCentralSize + u16(header + 28) + u16(header + 30) + u16(header + 32);
    if (m_next + quint64(length) > m_directoryEnd || !m_central.load(m_next, length))
        return false;
    record.central = m_next;
    Times times;
    const bool parsed = parseCentral(m_central.at(m_next), record, times);
    m_next += quint64(length);
    ++m_read;
    quint64 dataEnd = 0;
    if (!parsed || !checkLocal(record, dataEnd, times))
        return false;
    applyTimes(times, record);
    m_spans.push_back({record.offset, dataEnd, m_read - 1, record.descriptor});
    return true;
}

bool ZipLayout::readAt(quint64 offset, char* into, qint64 length) const {
    while (length > 0) {
        const ssize_t read = ::pread(m_file.handle(), into, size_t(length), off_t(offset));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return false;
        into += read;
        offset += quint64(read);
        length -= read;
    }
    return true;
}

bool ZipLayout::recordAt(quint64 central, Record& record) const {
    record = Record();
    // The fixed part and, mostly, all the rest in one read.
    QByteArray bytes(kCentralSize + 512, Qt::Uninitialized);
    if (central < m_directory || central + kCentralSize > m_directoryEnd)
        return false;
    const qint64 first = qint64(std::min<quint64>(quint64(bytes.size()), m_directoryEnd - central));
    if (!readAt(central, bytes.data(), first))
        return false;
    auto* header = reinterpret_cast<const uchar*>(bytes.constData());
    if (u32(header) != kCentralSignature)
        return false;
    const qint64 length = kCentralSize + u16(header + 28) + u16(header + 30) + u16(header + 32);
    if (central + quint64(length) > m_directoryEnd)
        return false;
    if (length > first) {
        bytes.resize(length);
        if (!readAt(central, bytes.data(), length))
            return false;
        header = reinterpret_cast<const uchar*>(bytes.constData());
    }
    record.central = central;
    Times times;
    if (!parseCentral(header, record, times) || record.offset > m_directory ||
        m_directory - record.offset < quint64(kLocalSize))
        return false;
    QByteArray local(kLocalSize, Qt::Uninitialized);
    if (!readAt(record.offset, local.data(), kLocalSize))
        return false;
    const auto* fixed = reinterpret_cast<const uchar*>(local.constData());
    if (u32(fixed) != kLocalSignature)
        return false;
    const qint64 localLength = kLocalSize + u16(fixed + 26) + u16(fixed + 28);
    if (record.offset + quint64(localLength) > m_directory)
        return false;
    local.resize(localLength);
    if (!readAt(record.offset, local.data(), localLength))
        return false;
    quint64 dataEnd = 0;
    if (!checkLocalHeader(reinterpret_cast<const uchar*>(local.constData()), record, dataEnd, times))
        return false;
    applyTimes(times, record);
    return true;
}

bool ZipLayout::checkLocal(Record& record, quint64& dataEnd, Times& times) {
    if (record.offset > m_directory || m_directory - record.offset < quint64(kLocalSize) ||
        !m_local.load(record.offset, kLocalSize))
        return false;
    const uchar* header = m_local.at(record.offset);
    if (u32(header) != kLocalSignature)
        return false;
    const qint64 length = kLocalSize + u16(header + 26) + u16(header + 28);
    if (record.offset + quint64(length) > m_directory || !m_local.load(record.offset, length))
        return false;
    return checkLocalHeader(m_local.at(record.offset), record, dataEnd, times);
}

bool ZipLayout::checkLocalHeader(const uchar* header, Record& record, quint64& dataEnd, Times& times) const {
    const qint64 nameLength = u16(header + 26);
    const qint64 extraLength = u16(header + 28);
    const quint64 dataStart = record.offset + quint64(kLocalSize + nameLength + extraLength);
    const QByteArray name =
        QByteArray::fromRawData(reinterpret_cast<const char*>(header + kLocalSize), nameLength);
    if (name != record.name || u16(header + 8) != record.method)
        return false;
    // The central record's times come first; the local header may hold
    // those it leaves out.
    readTimes(header + kLocalSize + nameLength, extraLength, times);
    // With a data descriptor the sizes follow the data; the local header
    // may hold them or zeros.
    record.descriptor = u16(header + 6) & kDataDescriptor;
    if (!record.descriptor) {
        quint64 compressedSize = u32(header + 18);
        quint64 size = u32(header + 22);
        // In a local header both sizes move to the ZIP64 field when either does.
        quint64* const both[] = {&size, &compressedSize};
        if ((compressedSize == kAllOnes32 || size == kAllOnes32) &&
            !zip64Values(header + kLocalSize + nameLength, extraLength, both, 2))
            return false;
        if (u32(header + 14) != record.crc || compressedSize != record.compressedSize || size != record.size)
            return false;
    }
    if (dataStart > m_directory || record.compressedSize > m_directory - dataStart)
        return false;
    record.dataStart = dataStart;
    dataEnd = dataStart + record.compressedSize;
    return true;
}

bool ZipLayout::directoryFollowsEntries() const {
    if (m_spans.empty())
        return m_directory == 0;
    const Span& last = *std::max_element(m_spans.begin(), m_spans.end(),
                                         [](const Span& a, const Span& b) { return a.end < b.end; });
    const quint64 gap = m_directory - last.end;
    if (gap == 0)
        return true;
    if (!last.descriptor)
        return false;
    // The CRC and both sizes, 4 or 8 bytes each, after a signature most
    // writers put first.
    uchar signature[4];
    if (gap >= 4 && readAt(last.end, reinterpret_cast<char*>(signature), 4) &&
        u32(signature) == kDescriptorSignature)
        return gap == 16 || gap == 24;
    return gap == 12 || gap == 20;
}

bool ZipLayout::checkOverlaps(qint64& overlapping) {
    std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    bool apart = true;
    for (size_t i = 1; i < m_spans.size() && apart; ++i) {
        if (m_spans[i].start < m_spans[i - 1].end) {
            overlapping = m_spans[i].position;
            apart = false;
        }
    }
    std::vector<Span>().swap(m_spans);
    return apart;
}
