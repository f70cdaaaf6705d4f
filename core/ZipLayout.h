#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

// An archive's central directory and local headers as the file holds them,
// read apart from libzip to check what libzip does not when it reads: that
// every entry's local header agrees with its central record (name, method,
// sizes), and that no two entries share bytes of the file, as the entries
// of a zip bomb do. Reads the file in large pieces, the central directory
// front to back and the local headers as they come.
class ZipLayout {
public:
    struct Record {
        QByteArray name; // as stored, NUL bytes included
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint64 offset = 0; // of the local header
        quint8 system = 0;  // of "version made by": 3 Unix, 0 MS-DOS ...
        // The modification time an extra field holds exactly (NTFS, else
        // the extended timestamp), unlike the DOS time's 2 s in local time.
        bool exactTime = false;
        qint64 modified = 0; // seconds since the epoch
        qint32 modifiedNs = 0;
    };

    explicit ZipLayout(const QString& path);
    ZipLayout(const ZipLayout&) = delete;
    ZipLayout& operator=(const ZipLayout&) = delete;

    // Finds the end of the central directory; false when the file holds
    // none that fits in it.
    bool open();
    quint64 count() const { return m_count; }

    // The next central record; false when it, or its local header, is
    // damaged, or the two disagree.
    bool next(Record& record);

    // Once every record is read: false when the data of two entries
    // overlap; overlapping is then the position (in the order next() read
    // them) of the one that starts later.
    bool checkOverlaps(qint64& overlapping);

private:
    // A window of the file: makes [offset, offset + length) readable at
    // data(); false past the end of the file.
    class Window {
    public:
        explicit Window(QFile& file) : m_file(file) {}
        bool load(quint64 offset, qint64 length);
        const uchar* at(quint64 offset) const;

    private:
        QFile& m_file;
        QByteArray m_bytes;
        quint64 m_start = 0;
    };
    struct Times {
        bool ntfs = false;
        quint64 filetime = 0;  // 100 ns steps since 1601
        bool extended = false; // "UT"
        qint32 seconds = 0;
    };
    static void readTimes(const uchar* extra, qint64 length, Times& times);
    static void applyTimes(const Times& times, Record& record);
    // times: the exact times found so far, completed from the local header.
    bool checkLocal(const Record& record, quint64& dataEnd, Times& times);

    QFile m_file;
    Window m_central;
    Window m_local;
    quint64 m_size = 0;
    quint64 m_count = 0;
    quint64 m_directory = 0; // where the central directory starts
    quint64 m_directoryEnd = 0;
    quint64 m_next = 0;
    qint64 m_read = 0;
    struct Span {
        quint64 start;
        quint64 end;
        qint64 position;
    };
    std::vector<Span> m_spans;
};
