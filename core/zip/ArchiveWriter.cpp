#include "core/zip/ArchiveWriter.h"

#include "common/AnsiCodec.h"
#include "common/FileNameCodec.h"
#include "common/FileSystem.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr qsizetype kBufferSize = qsizetype(1) << 20;
constexpr qsizetype kHeaderLength = 12; // the encryption header
constexpr quint64 kMax32 = 0xffffffffu;
constexpr quint16 kEncrypted = 0x0001;
constexpr quint16 kMaximumCompression = 0x0002; // deflated entries only
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;
constexpr quint16 kDataDescriptor = 0x0008;
constexpr quint16 kUtf8Flag = 0x0800;
constexpr quint16 kMadeBy = (3 << 8) | 63; // Unix, 6.3
constexpr quint32 kDosReadOnly = 0x01;
constexpr quint16 kTimestampExtra = 0x5455; // "UT"
constexpr quint16 kNtfsExtra = 0x000a;
constexpr qsizetype kLongestTimeFields = 36;
constexpr qint64 kFiletimeEpochSeconds = 11644473600; // from 1601 to 1970
// A file this large when opened may pass 4 GiB deflated and encrypted
// (stored blocks add a few bytes in 64 KiB), or by growing while it is read.
constexpr quint64 kZip64From = 0xf0000000u;

void put16(char*& at, quint16 value) {
    *at++ = char(value);
    *at++ = char(value >> 8);
}
void put32(char*& at, quint32 value) {
    put16(at, quint16(value));
    put16(at, quint16(value >> 16));
}
void put64(char*& at, quint64 value) {
    put32(at, quint32(value));
    put32(at, quint32(value >> 32));
}

// MS-DOS time and date in local time, as libzip gives them, for tools that
// read nothing else: a time before 1980 is its first second, one after
// 2107 (the last year it holds) the last.
void dosTime(qint64 seconds, quint16* time, quint16* date) {
    const time_t t = time_t(seconds);
    struct tm tm {};
    if (!localtime_r(&t, &tm) || tm.tm_year < 80) {
        *time = 0;
        *date = (1 << 5) | 1;
        return;
    }
    if (tm.tm_year > 207) {
        *date = quint16((127 << 9) | (12 << 5) | 31);
        *time = quint16((23 << 11) | (59 << 5) | 29);
        return;
    }
    *date = quint16(((tm.tm_year - 80) << 9) + ((tm.tm_mon + 1) << 5) + tm.tm_mday);
    *time = quint16((tm.tm_hour << 11) + (tm.tm_min << 5) + (tm.tm_sec >> 1));
}

} // namespace

ArchiveWriter::ArchiveWriter(const QString& path, const QByteArray& password, FailureOf failure)
    : m_failureOf(std::move(failure)), m_cipher(password), m_entryCipher(password) {
    if (const int fault = FileSystem::writeFault(path)) {
        fail(fault);
        return;
    }
    m_fd = ::open(FileNameCodec::encode(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        fail(errno);
        return;
    }
    // Private whatever the umask, or the mode of a file written over.
    if (::fchmod(m_fd, 0600) != 0) {
        fail(errno);
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_buffer.reserve(kBufferSize);
}

ArchiveWriter::~ArchiveWriter() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void ArchiveWriter::reserve(qsizetype entries) {
    m_records.reserve(size_t(entries));
}

void ArchiveWriter::fail(int error) {
    if (m_status)
        m_status = m_failureOf(error);
}

bool ArchiveWriter::ready(bool entry) const {
    return m_status && m_fd >= 0 && m_open == entry;
}

Status ArchiveWriter::outOfTurn() const {
    return m_status ? Status(m_failureOf(0)) : m_status;
}

bool ArchiveWriter::flush() {
    qsizetype done = 0;
    while (m_status && done < m_buffer.size()) {
        const ssize_t written = ::write(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            fail(written < 0 ? errno : 0);
        else
            done += written;
    }
    m_buffer.resize(0);
    return m_status.ok();
}

bool ArchiveWriter::put(const char* data, qint64 length) {
    m_offset += quint64(length);
    while (length > 0 && m_status) {
        const qint64 room = kBufferSize - m_buffer.size();
        const qint64 part = std::min(room, length);
        m_buffer.append(data, qsizetype(part));
        data += part;
        length -= part;
        if (m_buffer.size() >= kBufferSize)
            flush();
    }
    return m_status.ok();
}

// The extended timestamp (a signed 32-bit Unix time, as Info-ZIP writes
// it) where the time fits; NTFS times (100 ns steps since 1601) otherwise,
// for a time before 1901 or after 2038. In the local header only: there
// unzip, bsdtar and the program's own restore read it; a central copy, which
// only 7-Zip reads (it takes the MS-DOS time without), would cost 9 bytes
// an entry, about 4 % of a small file's entry.
qsizetype ArchiveWriter::timeFields(char* into, qint64 modified) {
    char* at = into;
    if (modified >= std::numeric_limits<qint32>::min() && modified <= std::numeric_limits<qint32>::max()) {
        put16(at, kTimestampExtra);
        put16(at, 5);
        *at++ = 0x01; // the modification time alone
        put32(at, quint32(qint32(modified)));
        return at - into;
    }
    // Windows' FILETIME reaches from 1601 to 30828.
    const qint64 seconds =
        std::clamp<qint64>(modified, -kFiletimeEpochSeconds,
                           (std::numeric_limits<qint64>::max() / 10000000) - kFiletimeEpochSeconds);
    const quint64 filetime = quint64(seconds + kFiletimeEpochSeconds) * 10000000u;
    put16(at, kNtfsExtra);
    put16(at, 32);
    put32(at, 0); // reserved
    put16(at, 0x0001);
    put16(at, 24);
    put64(at, filetime); // modified, accessed, created
    put64(at, filetime);
    put64(at, filetime);
    return at - into;
}

Status ArchiveWriter::start(const Entry& entry, const Record* whole, bool stored) {
    if (!ready(false))
        return outOfTurn();
    Record& record = m_entry;
    record = Record{};
    record.offset = m_offset;
    record.attributes = (entry.unixMode << 16) | ((entry.unixMode & 0200) ? 0 : kDosReadOnly);
    record.nameStart = quint32(m_names.size());
    record.nameLength = quint16(std::min<qsizetype>(entry.name.size(), 0xffff));
    dosTime(entry.modified, &record.time, &record.date);
    const QByteArray name = entry.name.left(record.nameLength);
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
    // Bytes that are not UTF-8 stay as they are, unflagged: the restore
    // gives them back as the same bytes.
    record.method = stored ? kStored : kDeflated;
    record.flags = kEncrypted | (stored ? 0 : kMaximumCompression) | (whole ? 0 : kDataDescriptor) |
                   (!ascii && AnsiCodec::isValidUtf8(name) ? kUtf8Flag : 0);
    m_names.append(name);
    if (whole) {
        record.crc = whole->crc;
        record.packed = whole->packed;
        record.size = whole->size;
    }

    // Sizes that follow the data may pass 4 GiB when the file did when
    // opened: a reader needs the ZIP64 field to read the descriptor's. Known
    // sizes go there only when they need it.
    m_zip64 =
        whole ? (record.packed >= kMax32 || record.size >= kMax32) : quint64(entry.sizeHint) >= kZip64From;
    char times[kLongestTimeFields];
    const qsizetype timesLength = timeFields(times, entry.modified);
    char header[30];
    char* at = header;
    put32(at, 0x04034b50);
    put16(at, m_zip64 ? 45 : 20);
    put16(at, record.flags);
    put16(at, record.method);
    put16(at, record.time);
    put16(at, record.date);
    put32(at, record.crc);
    put32(at, m_zip64 ? quint32(kMax32) : quint32(record.packed));
    put32(at, m_zip64 ? quint32(kMax32) : quint32(record.size));
    put16(at, record.nameLength);
    put16(at, quint16(timesLength + (m_zip64 ? 20 : 0)));
    if (!put(header, 30) || !put(name.constData(), record.nameLength) || !put(times, timesLength))
        return m_status;
    if (m_zip64) {
        at = header;
        put16(at, 0x0001);
        put16(at, 16);
        put64(at, record.size);
        put64(at, record.packed);
        if (!put(header, 20))
            return m_status;
    }

    // Each entry's keys start from the password's; the header's last byte
    // is the check byte: the CRC's high byte where the header holds the
    // CRC, the time's high byte where a data descriptor does.
    m_entryCipher = m_cipher;
    if (m_randomUsed + kHeaderLength > m_random.size()) {
        m_random.resize(4096);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(m_random.data()),
                                              m_random.size() / 4);
        m_randomUsed = 0;
    }
    char encryption[kHeaderLength];
    memcpy(encryption, m_random.constData() + m_randomUsed, kHeaderLength - 1);
    m_randomUsed += kHeaderLength;
    encryption[kHeaderLength - 1] = char(whole ? record.crc >> 24 : record.time >> 8);
    m_entryCipher.encrypt(encryption, kHeaderLength);
    if (!put(encryption, kHeaderLength))
        return m_status;
    record.packed = kHeaderLength;
    m_open = true;
    return {};
}

Status ArchiveWriter::add(const Entry& entry, const char* data, qint64 length, quint32 crc, qint64 size,
                          bool stored) {
    Record whole{};
    whole.crc = crc;
    whole.packed = quint64(kHeaderLength + length);
    whole.size = quint64(size);
    if (const Status started = start(entry, &whole, stored); !started)
        return started;
    if (const Status appended = append(data, length); !appended)
        return appended;
    m_open = false;
    m_records.push_back(m_entry);
    return {};
}

Status ArchiveWriter::begin(const Entry& entry) {
    return start(entry, nullptr, false);
}

Status ArchiveWriter::append(const char* deflated, qint64 length) {
    if (!ready(true))
        return outOfTurn();
    // Encrypted into the buffer, as much as it has room for at a time.
    qint64 done = 0;
    while (done < length) {
        if (m_buffer.size() >= kBufferSize && !flush())
            return m_status;
        const qsizetype part = qsizetype(std::min<qint64>(length - done, kBufferSize - m_buffer.size()));
        const qsizetype at = m_buffer.size();
        m_buffer.append(deflated + done, part);
        m_entryCipher.encrypt(m_buffer.data() + at, part);
        m_offset += quint64(part);
        done += part;
    }
    m_entry.packed += quint64(length);
    return m_status;
}

Status ArchiveWriter::end(quint32 crc, qint64 size) {
    if (!ready(true))
        return outOfTurn();
    m_open = false;
    Record& record = m_entry;
    record.crc = crc;
    record.size = quint64(size);
    // A file that grew past 4 GiB while it was read, after its local header
    // went out without a ZIP64 field: the central directory has its sizes
    // all the same, in the ZIP64 field where they need it.
    const bool wide = m_zip64 || record.size >= kMax32 || record.packed >= kMax32;
    char descriptor[24];
    char* at = descriptor;
    put32(at, 0x08074b50);
    put32(at, record.crc);
    if (wide) {
        put64(at, record.packed);
        put64(at, record.size);
    } else {
        put32(at, quint32(record.packed));
        put32(at, quint32(record.size));
    }
    if (!put(descriptor, at - descriptor))
        return m_status;
    m_records.push_back(record);
    return {};
}

Status ArchiveWriter::finish() {
    if (!ready(false))
        return outOfTurn();
    const quint64 start = m_offset;
    for (const Record& record : m_records) {
        const bool bigSize = record.size >= kMax32;
        const bool bigPacked = record.packed >= kMax32;
        const bool farOffset = record.offset >= kMax32;
        const quint16 extra = quint16((bigSize + bigPacked + farOffset) * 8);
        char header[46 + 4 + 24];
        char* at = header;
        put32(at, 0x02014b50);
        put16(at, kMadeBy);
        put16(at, extra ? 45 : 20);
        put16(at, record.flags);
        put16(at, record.method);
        put16(at, record.time);
        put16(at, record.date);
        put32(at, record.crc);
        put32(at, bigPacked ? quint32(kMax32) : quint32(record.packed));
        put32(at, bigSize ? quint32(kMax32) : quint32(record.size));
        put16(at, record.nameLength);
        put16(at, quint16(extra ? extra + 4 : 0));
        put16(at, 0); // comment
        put16(at, 0); // disk
        put16(at, 0); // internal attributes
        put32(at, record.attributes);
        put32(at, farOffset ? quint32(kMax32) : quint32(record.offset));
        if (!put(header, 46) || !put(m_names.constData() + record.nameStart, record.nameLength))
            return m_status;
        if (extra) {
            at = header;
            put16(at, 0x0001);
            put16(at, extra);
            if (bigSize)
                put64(at, record.size);
            if (bigPacked)
                put64(at, record.packed);
            if (farOffset)
                put64(at, record.offset);
            if (!put(header, at - header))
                return m_status;
        }
    }
    const quint64 size = m_offset - start;
    const quint64 count = m_records.size();
    char end[56 + 20 + 22];
    char* at = end;
    if (count >= 0xffff || size >= kMax32 || start >= kMax32) {
        const quint64 record64 = m_offset;
        put32(at, 0x06064b50);
        put64(at, 44);
        put16(at, 45);
        put16(at, 45);
        put32(at, 0);
        put32(at, 0);
        put64(at, count);
        put64(at, count);
        put64(at, size);
        put64(at, start);
        put32(at, 0x07064b50);
        put32(at, 0);
        put64(at, record64);
        put32(at, 1);
    }
    put32(at, 0x06054b50);
    put16(at, 0);
    put16(at, 0);
    put16(at, quint16(std::min<quint64>(count, 0xffff)));
    put16(at, quint16(std::min<quint64>(count, 0xffff)));
    put32(at, quint32(std::min<quint64>(size, kMax32)));
    put32(at, quint32(std::min<quint64>(start, kMax32)));
    put16(at, 0);
    if (!put(end, at - end) || !flush())
        return m_status;
    std::vector<Record>().swap(m_records);
    m_names = QByteArray();
    if (::close(m_fd) != 0)
        fail(errno);
    m_fd = -1;
    return m_status;
}
