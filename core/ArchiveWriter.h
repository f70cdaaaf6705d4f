#pragma once

#include "core/PkwareCipher.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// Writes a ZIP archive front to back, one entry after the other: each
// entry's data (already deflated) is encrypted with the traditional PKWARE
// encryption and written at once; only its central directory record (name,
// offset, sizes, CRC, time, attributes) is kept until the end. The layout is
// the one libzip gives such entries: version 2.0, "maximum compression",
// a data descriptor, names in UTF-8 flagged where they are not ASCII, and
// ZIP64 records only where sizes, offsets or the count need them.
class ArchiveWriter {
public:
    // Creates the file (private, 0600), replacing one of that name.
    ArchiveWriter(const QString& path, const QByteArray& password);
    ~ArchiveWriter();
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Room for the records of that many entries, made once.
    void reserve(qsizetype entries);

    struct Entry {
        QByteArray name; // UTF-8, "/" between folders
        const QByteArray* deflated;
        quint32 crc;
        qint64 size;
        qint64 modified; // seconds since the epoch
        quint32 unixMode;
    };
    // Writes one entry; written (from 0 to 1) follows its data for large
    // ones. False when the file cannot be written.
    bool add(const Entry& entry, const std::function<void(double written)>& written = {});

    // Writes the central directory and closes the file; false when a write
    // failed. The caller syncs the file.
    bool finish();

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
    };
    bool put(const char* data, qint64 length);
    bool flush();

    int m_fd = -1;
    bool m_failed = false;
    quint64 m_offset = 0;
    PkwareCipher m_cipher;
    QByteArray m_buffer;
    QByteArray m_names;
    std::vector<Record> m_records;
    QByteArray m_random;
    qsizetype m_randomUsed = 0;
};
