#pragma once

#include "common/Result.h"
#include "core/zip/PkwareCipher.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Writes a ZIP archive front to back, one entry after the other: each
// entry's data (already deflated) is encrypted with the traditional PKWARE
// encryption and written as it comes; only its central directory record
// (name, offset, sizes, CRC, time, attributes) is kept until the end. An
// entry whose data is whole when it is written (add()) has its CRC and
// sizes in its local header and the CRC's high byte as its check byte, and
// is stored as it is where deflating did not make it smaller; one
// whose data comes in pieces (begin(), append(), end()) has them in a data
// descriptor after its data and the time's high byte as its check byte,
// since its CRC is not known before its data is encrypted. Otherwise the
// layout is the one libzip gives such entries: version 2.0, "maximum
// compression", names in UTF-8 flagged where they are not ASCII (other
// bytes as they are, unflagged), and ZIP64 records only where sizes,
// offsets or the count need them. Each entry's local header carries its
// exact modification time: an extended timestamp, or NTFS times for a time
// it cannot hold.
//
// A step that fails gives the failure the caller made of the system error
// met (errno; 0 where none is known), and so does every step after it.
class ArchiveWriter {
public:
    // What the caller tells when the archive cannot be written: it knows
    // how the archive is shown.
    using FailureOf = std::function<Failure(int systemError)>;

    // Creates the file (private, 0600), replacing one of that name.
    ArchiveWriter(const QString& path, const QByteArray& password, FailureOf failure);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    // After construction: whether the file was made; later, whether every
    // step so far went through.
    const Status& status() const { return m_status; }
    // Room for the records of that many entries, made once.
    void reserve(qsizetype entries);

    struct Entry {
        QByteArray name; // as the file system holds it, "/" between folders
        qint64 modified; // seconds since the epoch
        quint32 unixMode;
        // The size the file had when opened: one that may pass 4 GiB gets
        // ZIP64 sizes in its local header and data descriptor.
        qint64 sizeHint = 0;
    };
    // One whole entry: its local header with the CRC and sizes, then its
    // data: deflated, or the file's bytes as they are when stored (deflating
    // did not make them smaller).
    Status add(const Entry& entry, const char* data, qint64 length, quint32 crc, qint64 size,
               bool stored = false);
    // One entry in pieces: begin() writes its local header, append() its
    // deflated data as it comes, end() its data descriptor with the size and
    // CRC of the data read.
    Status begin(const Entry& entry);
    Status append(const char* deflated, qint64 length);
    Status end(quint32 crc, qint64 size);

    // Writes the central directory and closes the file. The caller syncs
    // the file.
    Status finish();

private:
    struct Record {
        quint64 offset;
        quint64 packed; // with the encryption header
        quint64 size;
        quint32 crc;
        quint32 attributes;
        quint32 nameStart;
        quint16 nameLength;
        quint16 time;
        quint16 date;
        quint16 flags;
        quint16 method;
    };
    // Keeps the first failure, of a step that met the system error.
    void fail(int error);
    // Whether the step may go on: no failure so far, and an entry begun
    // (entry) or not.
    bool ready(bool entry) const;
    // A step called out of turn (an entry not begun, or one left open).
    Status outOfTurn() const;
    bool put(const char* data, qint64 length);
    bool flush();
    // Starts m_entry: its local header (the CRC and sizes when whole) and
    // its encryption header, whose last byte is checkByte.
    Status start(const Entry& entry, const Record* whole, bool stored);
    static qsizetype timeFields(char* into, qint64 modified);

    const FailureOf m_failureOf;
    int m_fd = -1;
    Status m_status;
    quint64 m_offset = 0;
    PkwareCipher m_cipher;
    QByteArray m_buffer;
    QByteArray m_names;
    std::vector<Record> m_records;
    // The entry begun and not yet ended.
    Record m_entry{};
    bool m_open = false;
    bool m_zip64 = false;
    PkwareCipher m_entryCipher;
    QByteArray m_random;
    qsizetype m_randomUsed = 0;
};
