#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

// An archive's central directory and local headers as the file holds them.
// Checks that every entry's local header agrees with its central record
// (name, method, sizes), and that no two entries share bytes of the file,
// as the entries of a zip bomb do. next() reads the file in large pieces,
// the central directory front to back and the local headers as they come;
// recordAt() reads one entry again from where next() found it, and may run
// on several threads at once.
class ZipLayout {
public:
    struct Record {
        QByteArray name;    // as stored, NUL bytes included
        bool named = false; // the central record was read as far as its name
        quint16 flags = 0;
        quint16 method = 0;
        quint32 crc = 0;
        quint64 compressedSize = 0;
        quint64 size = 0;
        quint64 offset = 0;     // of the local header
        quint8 system = 0;      // of "version made by": 3 Unix, 0 MS-DOS ...
        quint32 attributes = 0; // external: MS-DOS bits, a Unix mode above
        quint16 dosTime = 0;
        quint16 dosDate = 0;
        // The name in UTF-8 from Info-ZIP's Unicode path field, when that
        // field belongs to this name; empty otherwise.
        QByteArray unicodeName;
        quint64 central = 0;     // where the central record starts
        quint64 dataStart = 0;   // of the entry's data, past its local header
        bool descriptor = false; // a data descriptor follows the data
        // The modification time an extra field holds exactly (NTFS, else
        // the extended timestamp), unlike the DOS time's 2 s in local time.
        bool exactTime = false;
        qint64 modified = 0; // seconds since the epoch
        qint32 modifiedNs = 0;
    };

    explicit ZipLayout(const QString& path);
    ZipLayout(const ZipLayout&) = delete;
    ZipLayout& operator=(const ZipLayout&) = delete;

    // Finds the end of the central directory and checks that it describes
    // the directory as it lies: one disk, the directory filling the space
    // in front of the end records with whole central records, as many as
    // counted (the ZIP64 end record's values where the end record's fields
    // say so or agree with them). False when the file holds none, or its
    // end records disagree with the directory in any way.
    bool open();
    // The central records the directory holds, every one of them.
    quint64 count() const { return m_count; }

    // The next central record; false when it, or its local header, is
    // damaged, or the two disagree.
    bool next(Record& record);

    // The entry whose central record starts at central, as next() read it;
    // false when the file no longer holds it. Safe on several threads at
    // once, and beside nothing else.
    bool recordAt(quint64 central, Record& record) const;
    // Reads length bytes at offset, on any thread; false past the end.
    bool readAt(quint64 offset, char* into, qint64 length) const;

    // Once every record is read, before checkOverlaps(): whether the
    // directory starts where the entries end, right after the data (and
    // data descriptor) of the one that ends last, or at the file's start
    // when there are none. A directory that starts later leaves records out.
    bool directoryFollowsEntries() const;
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
    struct Directory {
        quint64 count = 0;
        quint64 offset = 0;
        quint64 size = 0;
        bool wideCount = false; // from a ZIP64 end record: the whole count
    };
    // The directory that the end record at end describes; false when the
    // end records disagree with each other, or with where it must lie.
    bool describedBy(const uchar* record, quint64 end, Directory& directory);
    // Walks the directory's records by their lengths; false unless they
    // fill it exactly and match its count.
    bool walk(const Directory& directory);
    static void readTimes(const uchar* extra, qint64 length, Times& times);
    // The central record at header, length bytes with its name, extra
    // field and comment; false when its values do not fit.
    static bool parseCentral(const uchar* header, Record& record, Times& times);
    // The local header at header (its fixed part, name and extra field).
    bool checkLocalHeader(const uchar* header, Record& record, quint64& dataEnd, Times& times) const;
    static void applyTimes(const Times& times, Record& record);
    // times: the exact times found so far, completed from the local header.
    bool checkLocal(Record& record, quint64& dataEnd, Times& times);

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
        quint64 end; // of the data
        qint64 position;
        bool descriptor;
    };
    std::vector<Span> m_spans;
};
