/*
 * Reads and forges ZIP archives at the byte level for the backup tests. centralDirectory and
 * localEntry parse the end record, the central records and the local headers at their fixed ZIP
 * offsets. readEntry reads one entry through libzip by its raw name, and craftArchive writes
 * entries with chosen encryption and host attributes. setDeclaredSize, setUtf8Name and
 * changeCentralName find a central record with centralRecord, patch bytes in place and rewrite the
 * whole file. overlappingArchive assembles by hand an archive whose entries share data, and
 * passwordPassingCheckOf searches for a different password that libzip still opens the entry with.
 */
#include "support/backup/BackupFixture.h"

#include "support/core/CoreEnvironment.h"

#include "core/zip/PkwareCipher.h"

#include <QFile>
#include <QRandomGenerator>
#include <QtEndian>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

namespace {
// Little-endian readers at a byte offset, with no bounds check of their own.
quint16 u16(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint16>(b.constData() + at);
}
quint32 u32(const QByteArray& b, qsizetype at) {
    return qFromLittleEndian<quint32>(b.constData() + at);
}
} // namespace

QList<CentralEntry> centralDirectory(const QString& archive) {
    const QByteArray bytes = readFileBytes(archive);
    // Searches backwards for the end-record signature. The record takes 22 bytes, so a signature
    // closer than that to the end counts as none.
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0 || end + 22 > bytes.size()) {
        ADD_FAILURE() << "no end of central directory in " << archive.toStdString();
        return {};
    }
    // The end record holds the entry count at offset 10 and the directory's start at offset 16.
    const int count = u16(bytes, end + 10);
    qsizetype at = u32(bytes, end + 16);
    QList<CentralEntry> entries;
    // Stops at the declared count, or where a 46-byte fixed record would run past the file, so a
    // cut-off directory gives fewer entries.
    for (int i = 0; i < count && at + 46 <= bytes.size(); ++i) {
        const quint16 nameLength = u16(bytes, at + 28);
        // In CentralEntry's order: the name after the fixed part, then flags (8), method (10), the
        // host system (high byte at 4), external attributes (38), time (12), CRC (16), compressed
        // size (20), size (24) and local offset (42).
        entries.append({bytes.mid(at + 46, nameLength), u16(bytes, at + 8), u16(bytes, at + 10),
                        quint8(u16(bytes, at + 4) >> 8), u32(bytes, at + 38), u16(bytes, at + 12),
                        u32(bytes, at + 16), u32(bytes, at + 20), u32(bytes, at + 24), u32(bytes, at + 42)});
        // The next record starts after 46 fixed bytes plus the name, extra field (length at 30)
        // and comment (length at 32).
        at += 46 + nameLength + u16(bytes, at + 30) + u16(bytes, at + 32);
    }
    return entries;
}

LocalEntry localEntry(const QString& archive, const CentralEntry& entry, const QByteArray& password) {
    const QByteArray bytes = readFileBytes(archive);
    const qsizetype at = entry.localOffset;
    LocalEntry local;
    // 0x04034b50 is the local header signature. A bad offset or short file fails and returns a
    // default LocalEntry.
    if (at + 30 > bytes.size() || u32(bytes, at) != 0x04034b50) {
        ADD_FAILURE() << "no local header for " << entry.name.toStdString();
        return local;
    }
    local.flags = u16(bytes, at + 6);
    local.crc = u32(bytes, at + 14);
    local.compressedSize = u32(bytes, at + 18);
    local.size = u32(bytes, at + 22);
    const qsizetype data = at + 30 + u16(bytes, at + 26) + u16(bytes, at + 28);
    // Decrypts the first 12 data bytes as the traditional encryption header with the given
    // password; the last byte is the check byte. For an unencrypted entry these are just data
    // bytes run through the cipher.
    if (data + 12 <= bytes.size()) {
        QByteArray header = bytes.mid(data, 12);
        PkwareCipher(password).decrypt(header.data(), header.size());
        local.checkByte = quint8(header.at(11));
    }
    const qsizetype after = data + qsizetype(entry.compressedSize);
    // A signed data descriptor is looked for right after the data, using the central record's
    // compressed size. It needs 16 bytes: signature, CRC, compressed size and size.
    local.descriptor = after + 16 <= bytes.size() && u32(bytes, after) == 0x08074b50;
    if (local.descriptor) {
        local.descriptorCrc = u32(bytes, after + 4);
        local.descriptorCompressedSize = u32(bytes, after + 8);
        local.descriptorSize = u32(bytes, after + 12);
    }
    return local;
}

EntryRead readEntry(const QString& archive, const QByteArray& name, const char* password) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {error, {}};
    EntryRead result;
    // By the raw bytes: zip_name_locate finds no name that is neither UTF-8 nor ASCII.
    zip_int64_t index = -1;
    // Stops at the first raw match, so with duplicate names the first entry is read.
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0) && index < 0; ++i) {
        const char* raw = zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (raw && name == raw)
            index = i;
    }
    zip_file_t* file = index < 0 ? nullptr : zip_fopen_index_encrypted(zip, zip_uint64_t(index), 0, password);
    if (!file) {
        result.error = zip_error_code_zip(zip_get_error(zip));
    } else {
        char buffer[4096];
        zip_int64_t read;
        // Reads in 4 KiB chunks until zip_fread returns 0. A negative result keeps the bytes
        // already read and records the error.
        while ((read = zip_fread(file, buffer, sizeof buffer)) > 0)
            result.content.append(buffer, read);
        if (read < 0)
            result.error = zip_error_code_zip(zip_file_get_error(file));
        zip_fclose(file);
    }
    zip_discard(zip);
    return result;
}

void craftArchive(const QString& path, const QList<CraftedEntry>& entries, const QString& password) {
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // An ASSERT failure returns from this void function, leaving the archive unwritten.
    ASSERT_TRUE(zip);
    const QByteArray secret = password.toUtf8();
    for (const CraftedEntry& entry : entries) {
        zip_source_t* source = zip_source_buffer(zip, entry.content.constData(), entry.content.size(), 0);
        // Names are handed to libzip declared as CP437 rather than UTF-8.
        const zip_int64_t index = zip_file_add(zip, entry.name.constData(), source, ZIP_FL_ENC_CP437);
        ASSERT_GE(index, 0) << entry.name.constData();
        if (entry.encrypted)
            zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, secret.constData());
        // A Unix entry carries its mode in the top 16 bits of the external attributes, for example
        // 0100644 << 16; other systems get 0.
        zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, entry.system,
                                         entry.system == ZIP_OPSYS_UNIX ? entry.unixMode << 16 : 0);
    }
    // Everything is written only at zip_close. The buffers given to zip_source_buffer belong to
    // entries, which outlives this call.
    ASSERT_EQ(zip_close(zip), 0) << zip_strerror(zip);
}

void fillFolder(const QString& folder) {
    // A fixed seed gives the same 300 KiB on every run.
    QByteArray large(300 * 1024, Qt::Uninitialized);
    QRandomGenerator random(42);
    for (char& c : large)
        c = char(random.bounded(256));
    const QList<QPair<QString, QByteArray>> files{
        {QStringLiteral("Jan Novák_Telefon.ext"), "777 123 456"},
        {QStringLiteral("Příliš žluťoučký kůň_Poznamky.ext"), "první řádek\r\ndruhý řádek"},
        {QStringLiteral("Settings.ini"), "[Czech]\r\nChecked=1\r\n"},
        {QStringLiteral(".skryty.ext"), "hidden"},
        {QStringLiteral("prazdny.ext"), ""},
        {QStringLiteral("Podsložka/hluboko/data.bin"), large},
    };
    // Names are appended directly, so folder must end with a separator.
    for (const auto& [name, bytes] : files)
        writeFileBytes(folder + name, bytes);
}

namespace {

void put16(QByteArray& b, qsizetype at, quint16 value) {
    qToLittleEndian(value, b.data() + at);
}
void put32(QByteArray& b, qsizetype at, quint32 value) {
    qToLittleEndian(value, b.data() + at);
}
QByteArray header16(quint16 value) {
    QByteArray b(2, '\0');
    put16(b, 0, value);
    return b;
}
QByteArray header32(quint32 value) {
    QByteArray b(4, '\0');
    put32(b, 0, value);
    return b;
}

// Where the central record of the entry name starts; -1 when none.
qsizetype centralRecord(const QByteArray& bytes, const QByteArray& name) {
    const qsizetype end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return -1;
    qsizetype at = u32(bytes, end + 16);
    for (int i = 0; i < u16(bytes, end + 10) && at + 46 <= bytes.size(); ++i) {
        const quint16 nameLength = u16(bytes, at + 28);
        if (bytes.mid(at + 46, nameLength) == name)
            return at;
        at += 46 + nameLength + u16(bytes, at + 30) + u16(bytes, at + 32);
    }
    return -1;
}

} // namespace

void setDeclaredSize(const QString& archive, const QByteArray& name, quint32 size) {
    QByteArray bytes = readFileBytes(archive);
    const qsizetype central = centralRecord(bytes, name);
    ASSERT_GE(central, 0) << name.constData();
    // Patches the size in both the central record (offset 24) and its local header (offset 22),
    // leaving the CRC and data as they are.
    put32(bytes, central + 24, size);
    put32(bytes, u32(bytes, central + 42) + 22, size);
    writeFileBytes(archive, bytes);
}

void setUtf8Name(const QString& archive, const QByteArray& name, const QByteArray& raw) {
    ASSERT_EQ(name.size(), raw.size());
    QByteArray bytes = readFileBytes(archive);
    const qsizetype central = centralRecord(bytes, name);
    ASSERT_GE(central, 0) << name.constData();
    const qsizetype local = u32(bytes, central + 42);
    for (const qsizetype header : {central + 8, local + 6})
        put16(bytes, header, u16(bytes, header) | 0x0800);
    bytes.replace(central + 46, raw.size(), raw);
    bytes.replace(local + 30, raw.size(), raw);
    writeFileBytes(archive, bytes);
}

void changeCentralName(const QString& archive, const QByteArray& name, qsizetype at,
                       const QByteArray& bytes) {
    QByteArray content = readFileBytes(archive);
    const qsizetype central = centralRecord(content, name);
    ASSERT_GE(central, 0) << name.constData();
    // Only the central name changes; the local header keeps the old one.
    content.replace(central + 46 + at, bytes.size(), bytes);
    writeFileBytes(archive, content);
}

QByteArray rawDeflate(const QByteArray& input) {
    z_stream stream{};
    // Negative window bits give raw deflate without a zlib header or checksum, the form ZIP
    // entries hold. A deflateBound-sized buffer lets one Z_FINISH call complete.
    deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(input.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData()));
    stream.avail_in = uInt(input.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QByteArray overlappingArchive(int entries, qint64 zeros) {
    // The kernel: zeros deflated, the stream's final block.
    const QByteArray kernel = rawDeflate(QByteArray(zeros, '\0'));
    // Entry i's data: a stored block quoting entry i + 1's local header, then
    // entry i + 1's data, down to the kernel; built from the last entry.
    QList<QByteArray> names;
    for (int i = 0; i < entries; ++i)
        names.append(QStringLiteral("bomb%1.ext").arg(i, 2, 10, QLatin1Char('0')).toLatin1());
    QList<QByteArray> locals(entries);
    QList<quint32> crcs(entries);
    QList<qint64> sizes(entries), packed(entries);
    const QByteArray zeroBlock(64 * 1024, '\0');
    // Built from the last entry back, because entry i's CRC, sizes and header depend on the
    // headers of every entry after it.
    for (int i = entries - 1; i >= 0; --i) {
        uLong crc = crc32(0, nullptr, 0);
        qint64 size = 0;
        qint64 compressed = kernel.size();
        // Each later entry adds its local header to the inflated output. To the packed size it
        // adds that header plus a 5-byte stored-block header.
        for (int j = i + 1; j < entries; ++j) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(locals[j].constData()), uInt(locals[j].size()));
            size += locals[j].size();
            compressed += 5 + locals[j].size();
        }
        // The zeros' CRC is fed in 64 KiB pieces, so they never sit in memory at once; for
        // example, 100000 zeros go as 65536 then 34464.
        for (qint64 left = zeros; left > 0; left -= zeroBlock.size()) {
            const qint64 part = std::min<qint64>(left, zeroBlock.size());
            crc = crc32(crc, reinterpret_cast<const Bytef*>(zeroBlock.constData()), uInt(part));
        }
        size += zeros;
        crcs[i] = quint32(crc);
        sizes[i] = size;
        packed[i] = compressed;
        // Local header with method 8 (deflate), this entry's CRC and sizes, and no extra field.
        locals[i] = header32(0x04034b50) + header16(20) + header16(0) + header16(8) + header16(0) +
                    header16(0x5862) + header32(crcs[i]) + header32(quint32(compressed)) +
                    header32(quint32(size)) + header16(quint16(names[i].size())) + header16(0) + names[i];
    }
    QByteArray body;
    QList<quint32> offsets;
    for (int i = 0; i < entries; ++i) {
        offsets.append(quint32(body.size()));
        body += locals[i];
        if (i + 1 < entries) {
            // A stored block, not the last, as long as the next header.
            const quint16 length = quint16(locals[i + 1].size());
            // A 0 byte starts a stored, non-final block, followed by its length and the one's
            // complement of the length. Inflating entry i therefore first emits entry i+1's header
            // verbatim.
            body += char(0) + header16(length) + header16(quint16(~length));
        }
    }
    body += kernel;
    QByteArray central;
    // Each central record points at its own local header. Every entry's data runs on to the shared
    // kernel, so the entries' data overlap.
    for (int i = 0; i < entries; ++i) {
        central += header32(0x02014b50) + header16(0x0314) + header16(20) + header16(0) + header16(8) +
                   header16(0) + header16(0x5862) + header32(crcs[i]) + header32(quint32(packed[i])) +
                   header32(quint32(sizes[i])) + header16(quint16(names[i].size())) + header16(0) +
                   header16(0) + header16(0) + header16(0) + header32(0100644u << 16) + header32(offsets[i]) +
                   names[i];
    }
    // The end record holds both entry counts, the directory's size, its start right after the
    // body, and no comment.
    const QByteArray end = header32(0x06054b50) + header16(0) + header16(0) + header16(quint16(entries)) +
                           header16(quint16(entries)) + header32(quint32(central.size())) +
                           header32(quint32(body.size())) + header16(0);
    return body + central + end;
}

// A password other than the backup's whose check byte passes for the entry
// of the given name (1 in 256 do).
QString passwordPassingCheckOf(const QString& archive, const QByteArray& name) {
    // Reopens the archive for each of up to 100000 candidates. libzip opens the entry once the
    // check byte matches.
    for (int i = 0; i < 100000; ++i) {
        const QString candidate = QStringLiteral("jiné heslo %1").arg(i);
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &error);
        const zip_int64_t index = zip_name_locate(zip, name.constData(), ZIP_FL_ENC_RAW);
        zip_file_t* file =
            zip_fopen_index_encrypted(zip, zip_uint64_t(index), 0, candidate.toUtf8().constData());
        if (file)
            zip_fclose(file);
        zip_discard(zip);
        if (file)
            return candidate;
    }
    ADD_FAILURE() << "no password passes the check byte";
    return {};
}
