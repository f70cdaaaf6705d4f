/*
 * Writes a password-encrypted ZIP archive straight to a file, one already deflated entry at a
 * time. add() writes each entry's local header, encryption header, encrypted data and data
 * descriptor through a 1 MiB buffer and keeps a Record of it. finish() then writes the central
 * directory from those records, followed by the end records, and switches to ZIP64 fields wherever
 * a size, offset or count outgrows its 32- or 16-bit field. A failed write is sticky: every later
 * add() and finish() returns false.
 */
#include "core/ArchiveWriter.h"

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

constexpr qsizetype kBufferSize = qsizetype(1) << 20;
constexpr qsizetype kPiece = qsizetype(1) << 16; // progress is reported per piece
constexpr qsizetype kHeaderLength = 12;          // the encryption header
// A size or offset at or above this does not fit, so its 32-bit field holds this value and the
// real one goes into a ZIP64 field.
constexpr quint64 kMax32 = 0xffffffffu;
constexpr quint16 kFlags = 0x0001 | 0x0002 | 0x0008; // encrypted, maximum compression, data descriptor
constexpr quint16 kUtf8Flag = 0x0800;
constexpr quint16 kMadeBy = (3 << 8) | 63; // Unix, 6.3
constexpr quint32 kDosReadOnly = 0x01;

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

// MS-DOS time and date in local time, as libzip gives them (1980 at the earliest).
void dosTime(qint64 seconds, quint16* time, quint16* date) {
    const time_t t = time_t(seconds);
    struct tm tm {};
    // When localtime_r fails, the result is time 0 and a date of month 1, day 1, year offset 0,
    // which is the format's earliest day.
    if (!localtime_r(&t, &tm)) {
        *time = 0;
        *date = (1 << 5) | 1;
        return;
    }
    // Years before 1980 are raised to it, because the year is stored as its offset from 1980. For
    // example, 10:30:45 packs as (10<<11)+(30<<5)+(45>>1) = 20480+960+22 = 21462, with seconds
    // kept in two-second steps.
    if (tm.tm_year < 80)
        tm.tm_year = 80;
    *date = quint16(((tm.tm_year - 80) << 9) + ((tm.tm_mon + 1) << 5) + tm.tm_mday);
    *time = quint16((tm.tm_hour << 11) + (tm.tm_min << 5) + (tm.tm_sec >> 1));
}

} // namespace

ArchiveWriter::ArchiveWriter(const QString& path, const QByteArray& password) : m_cipher(password) {
    // O_TRUNC empties a file that is already there. If opening or setting the mode fails, m_fd is
    // left at -1, which makes add() and finish() return false.
    m_fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    // Private whatever the umask, or the mode of a file written over.
    if (m_fd >= 0 && ::fchmod(m_fd, 0600) != 0) {
        ::close(m_fd);
        m_fd = -1;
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

bool ArchiveWriter::flush() {
    qsizetype done = 0;
    // Loops until the whole buffer is out, since write() may take less than asked. EINTR is
    // retried, while a zero or negative result marks the writer failed for good. The buffer is
    // emptied in either case.
    while (!m_failed && done < m_buffer.size()) {
        const ssize_t written = ::write(m_fd, m_buffer.constData() + done, size_t(m_buffer.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            m_failed = true;
        else
            done += written;
    }
    m_buffer.resize(0);
    return !m_failed;
}

bool ArchiveWriter::put(const char* data, qint64 length) {
    // The offset counts the bytes as soon as they are buffered, so record offsets match their
    // place in the file.
    m_offset += quint64(length);
    while (length > 0 && !m_failed) {
        const qint64 room = kBufferSize - m_buffer.size();
        const qint64 part = std::min(room, length);
        m_buffer.append(data, qsizetype(part));
        data += part;
        length -= part;
        if (m_buffer.size() >= kBufferSize)
            flush();
    }
    return !m_failed;
}

bool ArchiveWriter::add(const Entry& entry, const std::function<void(double)>& written) {
    if (m_fd < 0 || m_failed)
        return false;
    Record record{};
    record.offset = m_offset;
    // The stored size includes the 12-byte encryption header that precedes the deflated data.
    record.packed = quint64(entry.deflated->size()) + kHeaderLength;
    record.size = quint64(entry.size);
    record.crc = entry.crc;
    // The Unix mode goes in the high 16 bits, plus the DOS read-only bit when the owner may not
    // write. For example, mode 0100444 gives (0100444<<16)|1.
    record.attributes = (entry.unixMode << 16) | ((entry.unixMode & 0200) ? 0 : kDosReadOnly);
    record.nameStart = quint32(m_names.size());
    // Names are kept back to back in m_names and found by start and length. Each is cut at 65535
    // bytes, the most a 16-bit length field can hold.
    record.nameLength = quint16(std::min<qsizetype>(entry.name.size(), 0xffff));
    dosTime(entry.modified, &record.time, &record.date);
    const bool ascii =
        std::all_of(entry.name.begin(), entry.name.end(), [](char c) { return uchar(c) < 0x80; });
    record.flags = kFlags | (ascii ? 0 : kUtf8Flag);
    m_names.append(entry.name.constData(), record.nameLength);

    // The local header: sizes beyond 32 bits go into a ZIP64 field.
    const bool zip64 = record.size >= kMax32 || record.packed >= kMax32;
    // The array holds the 30-byte fixed header and is then reused for the 20-byte ZIP64 extra
    // field.
    char header[30 + 20];
    char* at = header;
    put32(at, 0x04034b50);
    put16(at, zip64 ? 45 : 20);
    put16(at, record.flags);
    put16(at, 8);
    put16(at, record.time);
    put16(at, record.date);
    put32(at, record.crc);
    put32(at, zip64 ? quint32(kMax32) : quint32(record.packed));
    put32(at, zip64 ? quint32(kMax32) : quint32(record.size));
    put16(at, record.nameLength);
    put16(at, zip64 ? 20 : 0);
    if (!put(header, 30) || !put(entry.name.constData(), record.nameLength))
        return false;
    if (zip64) {
        at = header;
        put16(at, 0x0001);
        put16(at, 16);
        put64(at, record.size);
        put64(at, record.packed);
        if (!put(header, 20))
            return false;
    }

    // Each entry's keys start from the password's; the header's last byte
    // is the check byte, the time's high byte as with a data descriptor.
    PkwareCipher cipher = m_cipher;
    // Random bytes are drawn 4096 at a time and 12 are used per entry, so the system generator is
    // asked once every 341 entries.
    if (m_randomUsed + kHeaderLength > m_random.size()) {
        m_random.resize(4096);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(m_random.data()),
                                              m_random.size() / 4);
        m_randomUsed = 0;
    }
    char encryption[kHeaderLength];
    memcpy(encryption, m_random.constData() + m_randomUsed, kHeaderLength - 1);
    m_randomUsed += kHeaderLength;
    encryption[kHeaderLength - 1] = char(record.time >> 8);
    cipher.encrypt(encryption, kHeaderLength);
    if (!put(encryption, kHeaderLength))
        return false;

    // The data in pieces, encrypted into the buffer.
    const QByteArray& data = *entry.deflated;
    qsizetype done = 0;
    while (done < data.size()) {
        if (m_buffer.size() >= kBufferSize && !flush())
            return false;
        // Each piece is at most 64 KiB and fits the buffer's free room, so it is encrypted in
        // place right after it is appended. m_offset is advanced here directly, not through put().
        const qsizetype part = std::min({data.size() - done, kBufferSize - m_buffer.size(), kPiece});
        const qsizetype at = m_buffer.size();
        m_buffer.append(data.constData() + done, part);
        cipher.encrypt(m_buffer.data() + at, part);
        m_offset += quint64(part);
        done += part;
        // Progress is reported after every piece except the last, as the fraction of deflated
        // bytes done.
        if (written && done < data.size())
            written(double(done) / double(data.size()));
    }

    // The descriptor is a signature, the CRC, then both sizes, 8 bytes each with ZIP64 and 4
    // otherwise, giving 24 or 16 bytes. Here the stored size comes before the original size.
    char descriptor[24];
    at = descriptor;
    put32(at, 0x08074b50);
    put32(at, record.crc);
    if (zip64) {
        put64(at, record.packed);
        put64(at, record.size);
    } else {
        put32(at, quint32(record.packed));
        put32(at, quint32(record.size));
    }
    if (!put(descriptor, at - descriptor))
        return false;
    // Only an entry written in full is recorded for the central directory.
    m_records.push_back(record);
    return true;
}

bool ArchiveWriter::finish() {
    if (m_fd < 0 || m_failed)
        return false;
    const quint64 start = m_offset;
    for (const Record& record : m_records) {
        const bool bigSize = record.size >= kMax32;
        const bool bigPacked = record.packed >= kMax32;
        const bool farOffset = record.offset >= kMax32;
        // Only the values that overflow go into the central ZIP64 extra field, 8 bytes each, in
        // the order size, stored size, offset. For example, an entry at offset 5 GiB with small
        // sizes gets extra 8 and a 12-byte field.
        const quint16 extra = quint16((bigSize + bigPacked + farOffset) * 8);
        char header[46 + 4 + 24];
        char* at = header;
        put32(at, 0x02014b50);
        put16(at, kMadeBy);
        put16(at, extra ? 45 : 20);
        put16(at, record.flags);
        put16(at, 8);
        put16(at, record.time);
        put16(at, record.date);
        put32(at, record.crc);
        put32(at, bigPacked ? quint32(kMax32) : quint32(record.packed));
        put32(at, bigSize ? quint32(kMax32) : quint32(record.size));
        put16(at, record.nameLength);
        put16(at, extra ? quint16(extra + 4) : 0);
        put16(at, 0); // comment
        put16(at, 0); // disk
        put16(at, 0); // internal attributes
        put32(at, record.attributes);
        put32(at, farOffset ? quint32(kMax32) : quint32(record.offset));
        if (!put(header, 46) || !put(m_names.constData() + record.nameStart, record.nameLength))
            return false;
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
                return false;
        }
    }
    const quint64 size = m_offset - start;
    const quint64 count = m_records.size();
    char end[56 + 20 + 22];
    char* at = end;
    // The ZIP64 end record and its locator come before the classic end record when the count
    // reaches 65535 or the directory's size or start reaches the 32-bit limit. The classic record
    // then holds clamped values.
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
        // The locator points at the ZIP64 end record, which begins where the central directory
        // ended.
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
        return false;
    std::vector<Record>().swap(m_records);
    m_names = QByteArray();
    // The result of close() is counted, because the system may report a failed write only there.
    // m_fd is cleared either way, so the destructor does not close it again.
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return closed;
}
