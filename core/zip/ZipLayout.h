#pragma once

#include "common/Result.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <vector>

// An archive's central directory and local headers as the file holds them.
// Checks that every entry's local header agrees with its central record
// (name, method, sizes), and that no two entries share bytes of the file,
// as the entries of a zip bomb do. next() reads the file in large pieces,
// the central directory front to back and the local headers as they come;
// recordAt() reads one entry again from where next() found it, and may run
// on several threads at once.
//
// Each step fails with one of the failures the caller gives: a read that
// met a system error with its errno, else by what the bytes show.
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

    // What the layout tells when it cannot be read: the caller knows the
    // archive and how an entry's name is shown.
    struct Failures {
        // A read of the file failed with this system error (errno).
        std::function<Failure(int systemError)> unreadable;
        // The file ends before the size it had when it was opened: it was
        // cut short or replaced in place meanwhile.
        Failure shortened;
        // The file holds no archive: no end record that describes its
        // directory, or a central record not read as far as its name.
        Failure notArchive;
        // An entry's central record or local header is damaged, or the two
        // disagree; the record as far as it was read (named once its name
        // was).
        std::function<Failure(const Record& record)> damaged;
    };

    ZipLayout(const QString& path, Failures failures);
    ~ZipLayout();
    ZipLayout(const ZipLayout&) = delete;
    ZipLayout& operator=(const ZipLayout&) = delete;

    // Opens the file, finds the end of the central directory and checks
    // that it describes the directory as it lies: one disk, the directory
    // filling the space in front of the end records with whole central
    // records, as many as counted (the ZIP64 end record's values where the
    // end record's fields say so or agree with them). notArchive when the
    // file holds none, or its end records disagree with the directory in
    // any way.
    Status open();
    // The central records the directory holds, every one of them.
    quint64 count() const { return m_count; }

    // The next central record into record; damaged when it, or its local
    // header, is damaged, or the two disagree (notArchive when the record
    // could not be read as far as its name). record holds what was read.
    Status next(Record& record);

    // The entry whose central record starts at central, as next() read it;
    // damaged when the file no longer holds it. Safe on several threads at
    // once, and beside nothing else.
    Status recordAt(quint64 central, Record& record) const;
    // Reads length bytes at offset, on any thread; notArchive past the end.
    Status readAt(quint64 offset, char* into, qint64 length) const;
    // Whether a failure is of a read that failed (unreadable, shortened),
    // not of what the bytes read show.
    bool readFailed(const Failure& failure) const;

    // Test seam: runs before every read of an archive's file; a non-zero
    // result fails that read with that errno. An empty function reads again.
    using ReadFault = std::function<int(const QString& path, quint64 offset)>;
    static void setReadFault(ReadFault fault);

    // Once every record is read, before checkOverlaps(): that the directory
    // starts where the entries end, right after the data (and data
    // descriptor) of the one that ends last, or at the file's start when
    // there are none; notArchive when it starts later, leaving records out.
    Status directoryFollowsEntries() const;
    // Once every record is read: damaged, for the one that starts later,
    // when the data of two entries overlap.
    Status checkOverlaps();

private:
    // Reads up to length bytes at offset: how many (fewer only at the end
    // of the file), or the read's failure.
    Result<qint64> readUpTo(quint64 offset, char* into, qint64 length) const;

    // A window of the file: makes [offset, offset + length) readable at
    // at(); false past the end of the file, or when a read failed (then
    // failure() tells why).
    class Window {
    public:
        explicit Window(const ZipLayout& layout) : m_layout(layout) {}
        bool load(quint64 offset, qint64 length);
        const uchar* at(quint64 offset) const;
        // The failure of the read that failed, if any did.
        const Status& failure() const { return m_failed; }

    private:
        const ZipLayout& m_layout;
        QByteArray m_bytes;
        quint64 m_start = 0;
        Status m_failed;
    };
    // The failure of a step that found the file's bytes wrong (fallback),
    // or of the read that kept it from them.
    Failure failedRead(const Failure& fallback) const;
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

    const QString m_path;
    const Failures m_failures;
    int m_fd = -1;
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
        quint64 end;     // of the data
        quint64 central; // where its central record starts
        bool descriptor;
    };
    std::vector<Span> m_spans;
};
