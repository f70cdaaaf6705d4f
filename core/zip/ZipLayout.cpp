#include "core/zip/ZipLayout.h"

#include "common/AnsiCodec.h"
#include "common/FileNameCodec.h"

#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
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

ZipLayout::ReadFault& readFault() {
    static ZipLayout::ReadFault fault;
    return fault;
}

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

Result<qint64> ZipLayout::readUpTo(quint64 offset, char* into, qint64 length) const {
    qint64 done = 0;
    while (done < length) {
        const quint64 at = offset + quint64(done);
        if (const ReadFault& fault = readFault()) {
            if (const int error = fault(m_path, at))
                return m_failures.unreadable(error);
        }
        const ssize_t read = ::pread(m_fd, into + done, size_t(length - done), off_t(at));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return m_failures.unreadable(errno);
        if (read == 0) {
            // The end comes before the size the file had when opened.
            if (at < m_size)
                return m_failures.shortened;
            break;
        }
        done += read;
    }
    return done;
}

bool ZipLayout::readFailed(const Failure& failure) const {
    return failure.systemError() != 0 || failure.kind() == m_failures.shortened.kind();
}

void ZipLayout::setReadFault(ReadFault fault) {
    readFault() = std::move(fault);
}

bool ZipLayout::Window::load(quint64 offset, qint64 length) {
    if (offset >= m_start && offset - m_start + quint64(length) <= quint64(m_bytes.size()))
        return true;
    m_bytes.resize(std::max(length, kWindowSize));
    m_start = offset;
    const Result<qint64> read = m_layout.readUpTo(offset, m_bytes.data(), m_bytes.size());
    m_bytes.resize(read ? *read : 0);
    if (!read && m_failed)
        m_failed = read.failure();
    return m_bytes.size() >= length;
}

const uchar* ZipLayout::Window::at(quint64 offset) const {
    return reinterpret_cast<const uchar*>(m_bytes.constData()) + (offset - m_start);
}

ZipLayout::ZipLayout(const QString& path, Failures failures)
    : m_path(path), m_failures(std::move(failures)), m_central(*this), m_local(*this) {}

ZipLayout::~ZipLayout() {
    if (m_fd >= 0)
        ::close(m_fd);
}

Failure ZipLayout::failedRead(const Failure& fallback) const {
    for (const Window* window : {&m_central, &m_local}) {
        if (!window->failure())
            return window->failure().failure();
    }
    return fallback;
}

Status ZipLayout::open() {
    // Non-blocking, so that a pipe put in the file's place meanwhile does
    // not wait for a writer; only a regular file is read.
    m_fd = ::open(FileNameCodec::encode(m_path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0)
        return m_failures.unreadable(errno);
    if (!S_ISREG(st.st_mode))
        return m_failures.unreadable(S_ISDIR(st.st_mode) ? EISDIR : ENXIO);
    m_size = quint64(st.st_size);
    if (m_size < quint64(kEndSize))
        return m_failures.notArchive;
    const quint64 tailStart = m_size - std::min<quint64>(m_size, kEndSize + kLongestComment);
    QByteArray tail(qsizetype(m_size - tailStart), Qt::Uninitialized);
    const Result<qint64> read = readUpTo(tailStart, tail.data(), tail.size());
    if (!read)
        return read.failure();
    tail.resize(*read);
    const auto* bytes = reinterpret_cast<const uchar*>(tail.constData());
    // The last end record that describes a directory lying right in front
    // of it: a comment may hold the signature, the directory's own data may
    // not. Only that one directory is walked, so a comment full of end
    // records costs no more than one.
    for (qint64 at = tail.size() - kEndSize; at >= 0; --at) {
        if (u32(bytes + at) != kEndSignature)
            continue;
        Directory directory;
        if (describedBy(bytes + at, tailStart + quint64(at), directory)) {
            if (!walk(directory))
                break;
            return {};
        }
    }
    return failedRead(m_failures.notArchive);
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

Status ZipLayout::next(Record& record) {
    record = Record();
    const auto failed = [&] {
        return failedRead(record.named ? m_failures.damaged(record) : m_failures.notArchive);
    };
    if (quint64(m_read) >= m_count || m_next + kCentralSize > m_directoryEnd ||
        !m_central.load(m_next, kCentralSize))
        return failed();
    const uchar* header = m_central.at(m_next);
    if (u32(header) != kCentralSignature)
        return failed();
    const qint64 length = kCentralSize + u16(header + 28) + u16(header + 30) + u16(header + 32);
    if (m_next + quint64(length) > m_directoryEnd || !m_central.load(m_next, length))
        return failed();
    record.central = m_next;
    Times times;
    const bool parsed = parseCentral(m_central.at(m_next), record, times);
    m_next += quint64(length);
    ++m_read;
    quint64 dataEnd = 0;
    if (!parsed || !checkLocal(record, dataEnd, times))
        return failed();
    applyTimes(times, record);
    m_spans.push_back({record.offset, dataEnd, record.central, record.descriptor});
    return {};
}

Status ZipLayout::readAt(quint64 offset, char* into, qint64 length) const {
    const Result<qint64> read = readUpTo(offset, into, length);
    if (!read)
        return read.failure();
    if (*read < length)
        return m_failures.notArchive;
    return {};
}

Status ZipLayout::recordAt(quint64 central, Record& record) const {
    record = Record();
    // A read that failed tells its system error; any other step that
    // fails, the damage.
    std::optional<Failure> readFailure;
    const auto readsAt = [&](quint64 offset, char* into, qint64 length) {
        const Result<qint64> read = readUpTo(offset, into, length);
        if (!read)
            readFailure = read.failure();
        return read && *read == length;
    };
    const auto failed = [&] { return readFailure ? *readFailure : m_failures.damaged(record); };
    // The fixed part and, mostly, all the rest in one read.
    QByteArray bytes(kCentralSize + 512, Qt::Uninitialized);
    if (central < m_directory || central + kCentralSize > m_directoryEnd)
        return failed();
    const qint64 first = qint64(std::min<quint64>(quint64(bytes.size()), m_directoryEnd - central));
    if (!readsAt(central, bytes.data(), first))
        return failed();
    auto* header = reinterpret_cast<const uchar*>(bytes.constData());
    if (u32(header) != kCentralSignature)
        return failed();
    const qint64 length = kCentralSize + u16(header + 28) + u16(header + 30) + u16(header + 32);
    if (central + quint64(length) > m_directoryEnd)
        return failed();
    if (length > first) {
        bytes.resize(length);
        if (!readsAt(central, bytes.data(), length))
            return failed();
        header = reinterpret_cast<const uchar*>(bytes.constData());
    }
    record.central = central;
    Times times;
    if (!parseCentral(header, record, times) || record.offset > m_directory ||
        m_directory - record.offset < quint64(kLocalSize))
        return failed();
    QByteArray local(kLocalSize, Qt::Uninitialized);
    if (!readsAt(record.offset, local.data(), kLocalSize))
        return failed();
    const auto* fixed = reinterpret_cast<const uchar*>(local.constData());
    if (u32(fixed) != kLocalSignature)
        return failed();
    const qint64 localLength = kLocalSize + u16(fixed + 26) + u16(fixed + 28);
    if (record.offset + quint64(localLength) > m_directory)
        return failed();
    local.resize(localLength);
    if (!readsAt(record.offset, local.data(), localLength))
        return failed();
    quint64 dataEnd = 0;
    if (!checkLocalHeader(reinterpret_cast<const uchar*>(local.constData()), record, dataEnd, times))
        return failed();
    applyTimes(times, record);
    return {};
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

Status ZipLayout::directoryFollowsEntries() const {
    const auto follows = [this](bool follows) { return follows ? Status() : Status(m_failures.notArchive); };
    if (m_spans.empty())
        return follows(m_directory == 0);
    const Span& last = *std::max_element(m_spans.begin(), m_spans.end(),
                                         [](const Span& a, const Span& b) { return a.end < b.end; });
    const quint64 gap = m_directory - last.end;
    if (gap == 0)
        return {};
    if (!last.descriptor)
        return follows(false);
    // The CRC and both sizes, 4 or 8 bytes each, after a signature most
    // writers put first.
    uchar signature[4];
    if (gap >= 4) {
        const Result<qint64> read = readUpTo(last.end, reinterpret_cast<char*>(signature), 4);
        if (!read)
            return read.failure();
        if (*read == 4 && u32(signature) == kDescriptorSignature)
            return follows(gap == 16 || gap == 24);
    }
    return follows(gap == 12 || gap == 20);
}

Status ZipLayout::checkOverlaps() {
    std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) { return a.start < b.start; });
    std::optional<quint64> overlapping;
    for (size_t i = 1; i < m_spans.size() && !overlapping; ++i) {
        if (m_spans[i].start < m_spans[i - 1].end)
            overlapping = m_spans[i].central;
    }
    std::vector<Span>().swap(m_spans);
    if (!overlapping)
        return {};
    // Named by its central record, read again; a read that fails tells why.
    Record record;
    const Status read = recordAt(*overlapping, record);
    if (!read && read.failure().systemError() != 0)
        return read;
    return m_failures.damaged(record);
}
