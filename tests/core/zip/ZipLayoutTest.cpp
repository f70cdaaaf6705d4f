#include "core/zip/ZipLayout.h"
#include "core/backup/BackupArchive.h"
#include "core/zip/ZipEntryReader.h"

#include "support/backup/BackupFixture.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <bzlib.h>
#include <cerrno>
#include <functional>
#include <unistd.h>
#include <zlib.h>

namespace {

// Archives written byte by byte, so that each field can be made to lie.
struct ZipEntry {
    QByteArray name;
    QByteArray data;
    quint16 method = 0;
    quint32 crc = 0;
    bool zip64 = false;         // both sizes in the ZIP64 extra field, local and central
    QByteArray localExtra = {}; // further extra fields
    QByteArray centralExtra = {};
    quint16 madeBy = 20; // version made by: the system in its high byte
    qint64 size = -1;    // uncompressed; -1: the data's size
    quint16 flags = 0;
};

struct Zip {
    QByteArray bytes;
    QList<qsizetype> locals;   // where each local header starts
    QList<qsizetype> centrals; // where each central record starts
    qsizetype directory = 0;
    qsizetype end = 0; // the end record
};

void put16(QByteArray& bytes, quint32 value) {
    char b[2];
    qToLittleEndian<quint16>(quint16(value), b);
    bytes.append(b, 2);
}
void put32(QByteArray& bytes, quint32 value) {
    char b[4];
    qToLittleEndian<quint32>(value, b);
    bytes.append(b, 4);
}
void put64(QByteArray& bytes, quint64 value) {
    char b[8];
    qToLittleEndian<quint64>(value, b);
    bytes.append(b, 8);
}
void set16(QByteArray& bytes, qsizetype at, quint16 value) {
    qToLittleEndian<quint16>(value, bytes.data() + at);
}
void set32(QByteArray& bytes, qsizetype at, quint32 value) {
    qToLittleEndian<quint32>(value, bytes.data() + at);
}
quint32 get32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

QByteArray zip64Extra(const ZipEntry& e) {
    QByteArray extra;
    if (e.zip64) {
        put16(extra, 0x0001);
        put16(extra, 16);
        put64(extra, quint64(e.data.size()));
        put64(extra, quint64(e.data.size()));
    }
    return extra;
}

// zip64End: the counts and the directory's place in a ZIP64 end record,
// the classic one holding all ones.
Zip makeZip(const QList<ZipEntry>& entries, bool zip64End = false) {
    Zip zip;
    for (const ZipEntry& e : entries) {
        zip.locals.append(zip.bytes.size());
        const QByteArray extra = zip64Extra(e) + e.localExtra;
        put32(zip.bytes, 0x04034b50);
        put16(zip.bytes, 20);
        put16(zip.bytes, e.flags);
        put16(zip.bytes, e.method);
        put32(zip.bytes, 0); // time, date
        put32(zip.bytes, e.crc);
        put32(zip.bytes, e.zip64 ? 0xffffffff : quint32(e.data.size()));
        put32(zip.bytes, e.zip64 ? 0xffffffff : quint32(e.size >= 0 ? e.size : e.data.size()));
        put16(zip.bytes, quint32(e.name.size()));
        put16(zip.bytes, quint32(extra.size()));
        zip.bytes += e.name + extra + e.data;
    }
    zip.directory = zip.bytes.size();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ZipEntry& e = entries.at(i);
        const QByteArray extra = zip64Extra(e) + e.centralExtra;
        zip.centrals.append(zip.bytes.size());
        put32(zip.bytes, 0x02014b50);
        put16(zip.bytes, e.madeBy);
        put16(zip.bytes, 20);
        put16(zip.bytes, e.flags);
        put16(zip.bytes, e.method);
        put32(zip.bytes, 0);
        put32(zip.bytes, e.crc);
        put32(zip.bytes, e.zip64 ? 0xffffffff : quint32(e.data.size()));
        put32(zip.bytes, e.zip64 ? 0xffffffff : quint32(e.size >= 0 ? e.size : e.data.size()));
        put16(zip.bytes, quint32(e.name.size()));
        put16(zip.bytes, quint32(extra.size()));
        put16(zip.bytes, 0); // comment
        put16(zip.bytes, 0); // disk
        put16(zip.bytes, 0); // internal attributes
        put32(zip.bytes, 0); // external attributes
        put32(zip.bytes, quint32(zip.locals.at(i)));
        zip.bytes += e.name + extra;
    }
    const qsizetype directorySize = zip.bytes.size() - zip.directory;
    if (zip64End) {
        const qsizetype end64 = zip.bytes.size();
        put32(zip.bytes, 0x06064b50);
        put64(zip.bytes, 44);
        put16(zip.bytes, 45);
        put16(zip.bytes, 45);
        put32(zip.bytes, 0);
        put32(zip.bytes, 0);
        put64(zip.bytes, quint64(entries.size()));
        put64(zip.bytes, quint64(entries.size()));
        put64(zip.bytes, quint64(directorySize));
        put64(zip.bytes, quint64(zip.directory));
        put32(zip.bytes, 0x07064b50);
        put32(zip.bytes, 0);
        put64(zip.bytes, quint64(end64));
        put32(zip.bytes, 1);
    }
    zip.end = zip.bytes.size();
    put32(zip.bytes, 0x06054b50);
    put32(zip.bytes, 0); // disks
    put16(zip.bytes, zip64End ? 0xffff : quint32(entries.size()));
    put16(zip.bytes, zip64End ? 0xffff : quint32(entries.size()));
    put32(zip.bytes, zip64End ? 0xffffffff : quint32(directorySize));
    put32(zip.bytes, zip64End ? 0xffffffff : quint32(zip.directory));
    put16(zip.bytes, 0); // comment
    return zip;
}

QList<ZipEntry> twoEntries() {
    return {{"a.txt", "hello", 0, 0x11111111},
            {"dir/P\xc5\x99\xc3\xadli\xc5\xa1.ext", QByteArray(100, 'x'), 8, 0x22222222}};
}

// The layout's failures told apart by their keys; a damaged entry named
// as stored.
ZipLayout::Failures layoutFailures() {
    const TextTable texts = BackupArchive::texts();
    return {[texts](int error) { return Failure(texts, BackupTexts::CannotRead, {"layout.zip"}, error); },
            Failure(texts, BackupTexts::ArchiveShortened, {"layout.zip"}),
            Failure(texts, BackupTexts::NotArchive, {"layout.zip"}),
            [texts](const ZipLayout::Record& record) {
                return Failure(texts, BackupTexts::Damaged, {"layout.zip", QString::fromLatin1(record.name)});
            }};
}

bool sameRecord(const ZipLayout::Record& a, const ZipLayout::Record& b) {
    return a.name == b.name && a.flags == b.flags && a.method == b.method && a.crc == b.crc &&
           a.compressedSize == b.compressedSize && a.size == b.size && a.offset == b.offset &&
           a.system == b.system && a.attributes == b.attributes && a.dosTime == b.dosTime &&
           a.dosDate == b.dosDate && a.unicodeName == b.unicodeName && a.central == b.central &&
           a.dataStart == b.dataStart && a.exactTime == b.exactTime && a.modified == b.modified &&
           a.modifiedNs == b.modifiedNs;
}

// What the archive's layout shows as the backup reads it: "no archive",
// or a "+" per record that passes up to the first "-" (a "?" after it when
// its failure is not the one called for: damage once the record was read
// as far as its name, else no archive), then whether the entries' data lie
// apart, else the name of the entry that overlaps another. A "!" marks a
// record that recordAt() reads otherwise than next() did: the restore reads
// each entry again that way.
std::string layoutOf(const QByteArray& bytes) {
    const QString path = TestEnv::root() + "/layout.zip";
    writeFileBytes(path, bytes);
    ZipLayout layout(path, layoutFailures());
    if (const Status opened = layout.open(); !opened)
        return opened.failure().is(BackupTexts::NotArchive) ? "no archive" : opened.failure().key();
    std::string shown;
    ZipLayout::Record record;
    for (quint64 i = 0; i < layout.count(); ++i) {
        const Status next = layout.next(record);
        ZipLayout::Record again;
        const bool readAgain = record.named && layout.recordAt(record.central, again).ok();
        if (readAgain != next.ok() || (next && !sameRecord(record, again)))
            shown += "!";
        if (!next) {
            const bool damaged =
                next.failure().is(record.named ? BackupTexts::Damaged : BackupTexts::NotArchive);
            return shown + (damaged ? "-" : "-?");
        }
        shown += "+";
    }
    if (const Status apart = layout.checkOverlaps(); !apart)
        return shown + " overlap " + apart.failure().args().value(1).toStdString();
    return shown + " apart";
}

struct LayoutCase {
    const char* name;
    std::function<Zip()> make;
    const char* layout;
};

void PrintTo(const LayoutCase& c, std::ostream* out) {
    *out << c.name;
}

// One archive of twoEntries() with a change made to its bytes.
std::function<Zip()> changed(std::function<void(Zip&)> change) {
    return [change] {
        Zip zip = makeZip(twoEntries());
        change(zip);
        return zip;
    };
}

// One archive of twoEntries(), the second with ZIP64 sizes, with a change
// made to its bytes; the change is told where that entry's extra fields
// start, local and central.
std::function<Zip()> zip64Changed(std::function<void(Zip&, qsizetype, qsizetype)> change) {
    return [change] {
        QList<ZipEntry> entries = twoEntries();
        entries[1].zip64 = true;
        Zip zip = makeZip(entries);
        const qsizetype name = entries[1].name.size();
        change(zip, zip.locals[1] + 30 + name, zip.centrals[1] + 46 + name);
        return zip;
    };
}

// Entry 0's 40 bytes of data hold entry 1's local header; swapped: the
// central records the other way round.
Zip coveringArchive(bool swapped) {
    Zip z = makeZip({{"a", QByteArray(10, 'x'), 0, 7}, {"b", "tail", 0, 8}});
    for (qsizetype at : {z.locals[0] + 18, z.locals[0] + 22, z.centrals[0] + 20, z.centrals[0] + 24})
        set32(z.bytes, at, 40);
    if (swapped) {
        const qsizetype length = z.centrals[1] - z.centrals[0];
        const QByteArray first = z.bytes.mid(z.centrals[0], length);
        z.bytes.replace(z.centrals[0], length, z.bytes.mid(z.centrals[1], length));
        z.bytes.replace(z.centrals[1], length, first);
    }
    return z;
}

const LayoutCase kLayoutCases[] = {
    {"wellFormed", changed([](Zip&) {}), "++ apart"},
    {"noEntries", [] { return makeZip({}); }, " apart"},
    {"zip64Sizes", zip64Changed([](Zip&, qsizetype, qsizetype) {}), "++ apart"},
    {"zip64EndRecord", [] { return makeZip(twoEntries(), true); }, "++ apart"},

    // The local header disagrees with the central record.
    {"localNameDiffers", changed([](Zip& z) { z.bytes[z.locals[1] + 30] = 'D'; }), "+-"},
    {"centralNameDiffers", changed([](Zip& z) { z.bytes[z.centrals[0] + 46] = 'b'; }), "-"},
    {"localNameLonger", changed([](Zip& z) { set16(z.bytes, z.locals[0] + 26, 6); }), "-"},
    {"localMethodDiffers", changed([](Zip& z) { set16(z.bytes, z.locals[1] + 8, 0); }), "+-"},
    {"localCrcDiffers", changed([](Zip& z) { set32(z.bytes, z.locals[1] + 14, 0x22222223); }), "+-"},
    {"localCompressedSizeDiffers", changed([](Zip& z) { set32(z.bytes, z.locals[0] + 18, 4); }), "-"},
    {"localSizeDiffers", changed([](Zip& z) { set32(z.bytes, z.locals[0] + 22, 6); }), "-"},
    {"centralSizeDiffers", changed([](Zip& z) { set32(z.bytes, z.centrals[1] + 24, 1000); }), "+-"},
    // With a data descriptor the local header may hold zeros.
    {"dataDescriptorWithZeros", changed([](Zip& z) {
         set16(z.bytes, z.locals[0] + 6, 0x0008);
         set32(z.bytes, z.locals[0] + 14, 0);
         set32(z.bytes, z.locals[0] + 18, 0);
         set32(z.bytes, z.locals[0] + 22, 0);
     }),
     "++ apart"},
    // But the method and the name must still agree.
    {"dataDescriptorMethodDiffers", changed([](Zip& z) {
         set16(z.bytes, z.locals[1] + 6, 0x0008);
         set16(z.bytes, z.locals[1] + 8, 0);
     }),
     "+-"},
    {"nulInName", changed([](Zip& z) {
         z.bytes[z.locals[0] + 31] = '\0';
         z.bytes[z.centrals[0] + 47] = '\0';
     }),
     "-"},
    {"zip64ExtraMissing",
     zip64Changed([](Zip& z, qsizetype, qsizetype central) { set16(z.bytes, central, 0x9999); }), "+-"},
    {"zip64ExtraTooShort",
     zip64Changed([](Zip& z, qsizetype, qsizetype central) { set16(z.bytes, central + 2, 8); }), "+-"},
    {"zip64LocalExtraMissing",
     zip64Changed([](Zip& z, qsizetype local, qsizetype) { set16(z.bytes, local, 0x9999); }), "+-"},

    // Where the records point.
    {"localSignatureWrong", changed([](Zip& z) { z.bytes[z.locals[1]] = 'X'; }), "+-"},
    {"localHeaderInTheDirectory",
     changed([](Zip& z) { set32(z.bytes, z.centrals[1] + 42, quint32(z.directory)); }), "+-"},
    {"localHeaderPastTheFile", changed([](Zip& z) { set32(z.bytes, z.centrals[1] + 42, 0x7fffffff); }), "+-"},
    {"dataRunsIntoTheDirectory", changed([](Zip& z) {
         set32(z.bytes, z.locals[1] + 18, 101);
         set32(z.bytes, z.centrals[1] + 20, 101);
     }),
     "+-"},
    // A zip bomb's entries share their bytes.
    {"twoRecordsOfOneLocalHeader",
     [] {
         Zip z = makeZip({{"a", "same", 0, 7}, {"a", "same", 0, 7}});
         set32(z.bytes, z.centrals[1] + 42, quint32(z.locals[0]));
         return z;
     },
     "++ overlap a"}, // both start alike: either is named
    {"dataCoversTheNextLocalHeader", [] { return coveringArchive(false); }, "++ overlap b"},
    // The entry that starts later, though read first.
    {"laterStartIsNamedInReadingOrder", [] { return coveringArchive(true); }, "++ overlap b"},
    // The end record and the directory it describes.
    {"truncatedEndRecord", changed([](Zip& z) { z.bytes.chop(3); }), "no archive"},
    {"truncatedDirectory", changed([](Zip& z) { z.bytes.remove(z.end - 10, 10); }), "no archive"},
    {"tooShortForAnEndRecord",
     [] {
         Zip z;
         z.bytes = QByteArray("PK\x05\x06", 4);
         return z;
     },
     "no archive"},
    {"emptyFile", [] { return Zip{}; }, "no archive"},
    {"moreRecordsThanTheDirectoryHolds", changed([](Zip& z) {
         set16(z.bytes, z.end + 8, 200);
         set16(z.bytes, z.end + 10, 200);
     }),
     "no archive"},
    {"lastRecordRunsPastTheDirectory",
     changed([](Zip& z) { set32(z.bytes, z.end + 12, get32(z.bytes, z.end + 12) - 1); }), "no archive"},
    {"fewerRecordsThanCounted", changed([](Zip& z) { set32(z.bytes, z.centrals[1], 0); }), "no archive"},
    {"commentHoldsAnEndSignature", changed([](Zip& z) {
         const QByteArray comment = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\xff');
         set16(z.bytes, z.end + 20, quint16(comment.size()));
         z.bytes += comment;
     }),
     "++ apart"},
    {"zip64EndRecordPointsAfterItself",
     [] {
         Zip z = makeZip(twoEntries(), true);
         set32(z.bytes, z.end - 20 + 8, quint32(z.end));
         return z;
     },
     "no archive"},
};

class ZipLayoutTest : public CoreTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ZipLayoutTest, ChecksTheLayoutAsStored) {
    const std::string shown = layoutOf(GetParam().make().bytes);
    std::string expected = GetParam().layout;
    if (expected.ends_with('?')) {
        expected.pop_back();
        EXPECT_EQ(shown.substr(0, expected.size()), expected);
    } else {
        EXPECT_EQ(shown, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Archives, ZipLayoutTest, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ZipLayoutRecordTest : public CoreTest {};

TEST_F(ZipLayoutRecordTest, RecordsAreReadInDirectoryOrderWithTheirValues) {
    QList<ZipEntry> entries = twoEntries();
    entries[1].zip64 = true;
    const Zip zip = makeZip(entries, true);
    const QString path = TestEnv::root() + "/records.zip";
    writeFileBytes(path, zip.bytes);
    ZipLayout layout(path, layoutFailures());
    ASSERT_TRUE(layout.open());
    ASSERT_EQ(layout.count(), 2u);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(i);
        ZipLayout::Record record;
        ASSERT_TRUE(layout.next(record));
        EXPECT_EQ(record.name, entries[i].name);
        EXPECT_EQ(record.method, entries[i].method);
        EXPECT_EQ(record.crc, entries[i].crc);
        EXPECT_EQ(record.size, quint64(entries[i].data.size()));
        EXPECT_EQ(record.compressedSize, quint64(entries[i].data.size()));
        EXPECT_EQ(record.offset, quint64(zip.locals[i]));
        EXPECT_EQ(record.system, 0);
    }
    ZipLayout::Record beyond;
    EXPECT_FALSE(layout.next(beyond)) << "no record past the count";
}

// Writers that know no ZIP64 keep a count past 65535 in its low 16 bits (the
// end record here holds 1 for 65537): the directory's size still says where
// the records end, so all are read. A ZIP64 end record holds the whole
// count, and any other count is refused rather than read in part.
TEST_F(ZipLayoutRecordTest, ACountPastSixteenBitsIsReadWholeOrRefused) {
    QList<ZipEntry> entries;
    for (int i = 0; i < 0x10001; ++i)
        entries.append({QByteArray::number(i), {}, 0, 0});
    const Zip classic = makeZip(entries);
    const Zip zip64 = makeZip(entries, true);
    const struct {
        const char* what;
        QByteArray bytes;
        qint64 read; // -1: no archive
    } cases[] = {
        {"low 16 bits", classic.bytes, 0x10001},
        {"low 16 bits, one too few",
         [&] {
             QByteArray bytes = classic.bytes;
             set16(bytes, classic.end + 8, 0);
             set16(bytes, classic.end + 10, 0);
             return bytes;
         }(),
         -1},
        {"ZIP64 end record", zip64.bytes, 0x10001},
        {"ZIP64 end record holding the low 16 bits",
         [&] {
             QByteArray bytes = zip64.bytes;
             const qsizetype end64 = zip64.end - 20 - 56;
             for (const qsizetype at : {end64 + 24, end64 + 32})
                 qToLittleEndian<quint64>(1, bytes.data() + at);
             return bytes;
         }(),
         -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = TestEnv::root() + "/many.zip";
        writeFileBytes(path, c.bytes);
        ZipLayout layout(path, layoutFailures());
        if (c.read < 0) {
            EXPECT_FALSE(layout.open());
            continue;
        }
        ASSERT_TRUE(layout.open());
        EXPECT_EQ(layout.count(), quint64(c.read));
        ZipLayout::Record record;
        qint64 read = 0;
        while (read < c.read && layout.next(record).ok())
            ++read;
        EXPECT_EQ(read, c.read);
        EXPECT_TRUE(layout.directoryFollowsEntries());
    }
}

// An extended timestamp field ("UT"): its flags, then the times they name.
QByteArray timestampExtra(quint8 flags, const QList<qint32>& times, qsizetype declared = -1) {
    QByteArray data(1, char(flags));
    for (const qint32 time : times)
        put32(data, quint32(time));
    QByteArray extra;
    put16(extra, 0x5455);
    put16(extra, quint32(declared >= 0 ? declared : data.size()));
    return extra + data;
}

// An NTFS field: reserved bytes, then tag 1 with three FILETIMEs (100 ns
// since 1601), the modification time first.
QByteArray ntfsExtra(quint64 modified, quint16 tagSize = 24) {
    QByteArray data;
    put32(data, 0);
    put16(data, 1);
    put16(data, tagSize);
    for (int i = 0; i < 3; ++i)
        put64(data, modified);
    data.truncate(8 + tagSize);
    QByteArray extra;
    put16(extra, 0x000a);
    put16(extra, quint32(data.size()));
    return extra + data;
}

constexpr qint64 kTime = 1710239401;                     // 2024-03-12 10:30:01 UTC
constexpr quint64 kFiletime1970 = 116444736000000000ULL; // 1970 in FILETIME

struct TimeCase {
    const char* name;
    QByteArray local;
    QByteArray central;
    bool exact;
    qint64 seconds;
    qint32 nanoseconds;
};

const TimeCase kTimeCases[] = {
    {"none", {}, {}, false, 0, 0},
    {"timestampInTheCentralRecord", {}, timestampExtra(1, {kTime}), true, kTime, 0},
    {"timestampOfAllThreeTimes", {}, timestampExtra(7, {kTime, 5, 6}), true, kTime, 0},
    {"timestampInTheLocalHeaderOnly", timestampExtra(3, {kTime, 5}), timestampExtra(3, {}), true, kTime, 0},
    {"timestampWithoutTheModificationTime", timestampExtra(2, {kTime}), timestampExtra(2, {kTime}), false, 0,
     0},
    {"timestampBefore1970", {}, timestampExtra(1, {-1000}), true, -1000, 0},
    {"timestampRunningPastTheExtraData", {}, timestampExtra(1, {kTime}, 40), false, 0, 0},
    {"ntfsTimes", {}, ntfsExtra(kFiletime1970 + quint64(kTime) * 10000000 + 1234567), true, kTime, 123456700},
    {"ntfsTimesBefore1970", {}, ntfsExtra(kFiletime1970 - 10000000 + 5), true, -1, 500},
    {"ntfsBeforeTimestamp",
     {},
     timestampExtra(1, {kTime + 100}) + ntfsExtra(kFiletime1970 + quint64(kTime) * 10000000 + 10),
     true,
     kTime,
     1000},
    {"ntfsTagTooShort", {}, ntfsExtra(kFiletime1970, 8) + timestampExtra(1, {kTime}), true, kTime, 0},
    {"ntfsInTheLocalHeader", ntfsExtra(kFiletime1970 + quint64(kTime) * 10000000), timestampExtra(1, {5}),
     true, kTime, 0},
};

// The exact modification time that an entry's extra fields hold, which the
// DOS time of the header (2 s steps) cannot.
TEST_F(ZipLayoutRecordTest, ExactTimesComeFromTheExtraFields) {
    for (const TimeCase& c : kTimeCases) {
        SCOPED_TRACE(c.name);
        ZipEntry entry{"a.txt", "hello", 0, 0x11111111};
        entry.localExtra = c.local;
        entry.centralExtra = c.central;
        entry.madeBy = 0x0314;
        const QString path = TestEnv::root() + "/times.zip";
        writeFileBytes(path, makeZip({entry}).bytes);
        ZipLayout layout(path, layoutFailures());
        ASSERT_TRUE(layout.open());
        ZipLayout::Record record;
        ASSERT_TRUE(layout.next(record));
        EXPECT_EQ(record.system, 3);
        EXPECT_EQ(record.exactTime, c.exact);
        if (c.exact) {
            EXPECT_EQ(record.modified, c.seconds);
            EXPECT_EQ(record.modifiedNs, c.nanoseconds);
        }
        ZipLayout::Record again;
        ASSERT_TRUE(layout.recordAt(record.central, again));
        EXPECT_TRUE(sameRecord(record, again));
    }
}

// A file that cannot be read is told by the system error met, not as an
// archive that is damaged.
TEST_F(ZipLayoutRecordTest, AFileThatCannotBeReadTellsWhy) {
    ASSERT_TRUE(QDir().mkpath(TestEnv::root() + "/folder.zip"));
    const struct {
        const char* what;
        QString path;
        int error;
    } cases[] = {
        {"missing", TestEnv::root() + "/missing.zip", ENOENT},
        {"a folder", TestEnv::root() + "/folder.zip", EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZipLayout layout(c.path, layoutFailures());
        const Status opened = layout.open();
        ASSERT_FALSE(opened);
        EXPECT_TRUE(opened.failure().is(BackupTexts::CannotRead)) << opened.failure().key();
        EXPECT_EQ(opened.failure().systemError(), c.error);
    }
}

// Info-ZIP's Unicode path field: version 1, the CRC-32 of the header's
// name, the name in UTF-8.
QByteArray unicodePathExtra(const QByteArray& utf8, quint32 crc, quint8 version = 1) {
    QByteArray data(1, char(version));
    put32(data, crc);
    data += utf8;
    QByteArray extra;
    put16(extra, 0x7075);
    put16(extra, quint32(data.size()));
    return extra + data;
}

quint32 crcOf(const QByteArray& bytes) {
    return quint32(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

// The field names the entry only while it belongs to the name beside it.
TEST_F(ZipLayoutRecordTest, TheUnicodePathFieldNamesTheEntryItBelongsTo) {
    const QByteArray oem("\x8e\x9flu\x9d.ext"); // "Žluť.ext" in CP852
    const QByteArray utf8("\xc5\xbdlu\xc5\xa5.ext");
    const struct {
        const char* what;
        QByteArray extra;
        QByteArray expected;
    } cases[] = {
        {"its own", unicodePathExtra(utf8, crcOf(oem)), utf8},
        {"of another name", unicodePathExtra(utf8, crcOf("other.ext")), {}},
        {"of another version", unicodePathExtra(utf8, crcOf(oem), 2), {}},
        {"not UTF-8", unicodePathExtra("\xff\xfe", crcOf(oem)), {}},
        {"empty", unicodePathExtra({}, crcOf(oem)), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ZipEntry entry{oem, "hello", 0, 0x11111111};
        entry.centralExtra = c.extra;
        const QString path = TestEnv::root() + "/unicode.zip";
        writeFileBytes(path, makeZip({entry}).bytes);
        ZipLayout layout(path, layoutFailures());
        ASSERT_TRUE(layout.open());
        ZipLayout::Record record;
        ASSERT_TRUE(layout.next(record));
        EXPECT_EQ(record.name, oem);
        EXPECT_EQ(record.unicodeName, c.expected);
    }
}

QByteArray bzip2(const QByteArray& data) {
    unsigned int length = unsigned(data.size() + data.size() / 100 + 600);
    QByteArray out(qsizetype(length), '\0');
    BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(data.constData()), unsigned(data.size()),
                             9, 0, 0);
    out.truncate(qsizetype(length));
    return out;
}

// Text that compresses, long enough to take several pieces of the reader.
QByteArray sampleText() {
    QByteArray text;
    for (int i = 0; i < 40000; ++i)
        text += QByteArray::number(i * 7919 % 100003) + (i % 13 ? ' ' : '\n');
    return text;
}

struct EntryCase {
    const char* what;
    quint16 method;
    std::function<QByteArray(const QByteArray&)> compress;
    std::function<void(ZipEntry&)> change; // made to the entry before it is written
    QByteArray password;
    const char* failure; // after opening: the failure's key, nullptr when it opens
    bool whole;          // the data read to its end with its size and CRC
};

const auto kAsIs = [](const QByteArray& data) { return data; };
// Told apart by their keys.
const ZipEntryReader::Failures kFailures{
    Failure(BackupArchive::texts(), BackupTexts::WrongPassword, {"entry.zip"}),
    Failure(BackupArchive::texts(), BackupTexts::Damaged, {"entry.zip", "a.txt"})};
const auto kNoChange = [](ZipEntry&) {};

const EntryCase kEntryCases[] = {
    {"stored", 0, kAsIs, kNoChange, {}, nullptr, true},
    {"deflated", 8, rawDeflate, kNoChange, {}, nullptr, true},
    {"bzip2", 12, bzip2, kNoChange, {}, nullptr, true},
    {"password given, entry not encrypted", 8, rawDeflate, kNoChange, "heslo", nullptr, true},
    {"wrong CRC", 8, rawDeflate, [](ZipEntry& e) { e.crc ^= 1; }, {}, nullptr, false},
    {"declared size one byte short", 8, rawDeflate, [](ZipEntry& e) { e.size -= 1; }, {}, nullptr, false},
    {"declared size one byte long", 8, rawDeflate, [](ZipEntry& e) { e.size += 1; }, {}, nullptr, false},
    {"stored, declared size one byte long", 0, kAsIs, [](ZipEntry& e) { e.size += 1; }, {}, nullptr, false},
    {"deflate stream cut short",
     8,
     rawDeflate,
     [](ZipEntry& e) { e.data.chop(e.data.size() / 2); },
     {},
     nullptr,
     false},
    {"bzip2 stream cut short", 12, bzip2, [](ZipEntry& e) { e.data.chop(10); }, {}, nullptr, false},
    {"garbage in the deflate stream",
     8,
     rawDeflate,
     [](ZipEntry& e) { e.data.replace(0, 8, QByteArray(8, '\xff')); },
     {},
     nullptr,
     false},
    {"a method not read here (LZMA)", 14, kAsIs, kNoChange, {}, "ErrorDamaged", false},
    {"encrypted, no password",
     0,
     kAsIs,
     [](ZipEntry& e) { e.flags |= 0x0001; },
     {},
     "ErrorWrongPassword",
     false},
    {"encrypted, shorter than the cipher's header", 0, [](const QByteArray&) { return QByteArray(5, 'x'); },
     [](ZipEntry& e) { e.flags |= 0x0001; }, "heslo", "ErrorDamaged", false},
};

// Every case read in pieces of several sizes, down to one byte at a time.
TEST_F(ZipLayoutRecordTest, EntriesAreReadWholeOrReportedDamaged) {
    const QByteArray text = sampleText();
    for (const EntryCase& c : kEntryCases) {
        for (const qint64 piece : {qint64(1), qint64(1000), qint64(256 * 1024)}) {
            SCOPED_TRACE(std::string(c.what) + ", pieces of " + std::to_string(piece));
            if (piece == 1 && !c.whole)
                continue; // as well found in larger pieces, and slow
            ZipEntry entry{"a.txt", c.compress(text), c.method, crcOf(text)};
            entry.size = text.size();
            c.change(entry);
            const QString path = TestEnv::root() + "/entry.zip";
            writeFileBytes(path, makeZip({entry}).bytes);
            ZipLayout layout(path, layoutFailures());
            ASSERT_TRUE(layout.open());
            ZipLayout::Record record;
            ASSERT_TRUE(layout.next(record));
            ZipEntryReader reader(layout, record, c.password, kFailures);
            ASSERT_EQ(reader.status().ok(), c.failure == nullptr);
            if (c.failure) {
                EXPECT_STREQ(reader.status().failure().key(), c.failure);
            }
            QByteArray read;
            QByteArray buffer(piece, Qt::Uninitialized);
            Result<qint64> got = qint64(-1);
            while ((got = reader.read(buffer.data(), piece)) && *got > 0)
                read.append(buffer.constData(), *got);
            EXPECT_EQ(got && *got == 0, c.whole);
            if (!c.whole) {
                ASSERT_FALSE(got);
                EXPECT_STREQ(got.failure().key(), c.failure ? c.failure : "ErrorDamaged");
            }
            if (c.whole) {
                EXPECT_EQ(read, text);
            }
            EXPECT_LE(read.size(), qint64(record.size)) << "never more than declared";
            const Result<qint64> again = reader.read(buffer.data(), piece);
            EXPECT_EQ(again.ok(), c.whole) << "the end is told again";
            if (again) {
                EXPECT_EQ(*again, 0);
            }
        }
    }
}

// A read of the archive that fails once it was opened, while an entry is
// read (a disk error, a medium taken away, the file cut short by another
// program), is told as that read's failure with its cause, never as a
// damaged entry or a wrong password.
struct ReadFailureCase {
    const char* what;
    int error;        // failed through the read seam; 0: the file cut short
    const char* told; // the failure's key
};
const ReadFailureCase kReadFailureCases[] = {
    {"a disk error", EIO, "ErrorCannotRead"},
    {"a medium taken away", ENODEV, "ErrorCannotRead"},
    {"a network share gone", ESTALE, "ErrorCannotRead"},
    {"the file cut short", 0, "ErrorArchiveShortened"},
};

TEST_F(ZipLayoutRecordTest, AReadThatFailsAfterOpeningIsToldAsSuch) {
    struct ClearFault {
        ~ClearFault() { ZipLayout::setReadFault({}); }
    } clear;
    // Stored, so that its data takes several pieces of the reader.
    QByteArray text(300 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = char((i * 7919) >> 5);
    for (const ReadFailureCase& c : kReadFailureCases) {
        for (const bool atOpening : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (atOpening ? ", at the entry's start" : ", within its data"));
            ZipEntry entry{"a.txt", text, 0, crcOf(text)};
            const QString path = TestEnv::root() + "/failing.zip";
            const Zip zip = makeZip({entry});
            writeFileBytes(path, zip.bytes);
            ZipLayout layout(path, layoutFailures());
            ASSERT_TRUE(layout.open());
            ZipLayout::Record record;
            ASSERT_TRUE(layout.next(record));
            // From here on, reads of the entry's data (past its first
            // piece unless at its start) fail.
            const quint64 from = record.dataStart + (atOpening ? 0 : 64 * 1024);
            ZipLayout::Record again;
            if (c.error != 0) {
                ZipLayout::setReadFault([&](const QString& file, quint64 offset) {
                    return file == path && offset >= from ? c.error : 0;
                });
            } else {
                ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(from)), 0);
            }
            ZipEntryReader reader(layout, record, {}, kFailures);
            Status failed = reader.status();
            QByteArray buffer(256 * 1024, Qt::Uninitialized);
            while (failed) {
                const Result<qint64> read = reader.read(buffer.data(), buffer.size());
                if (!read) {
                    failed = read.failure();
                    break;
                }
                ASSERT_GT(*read, 0) << "read whole";
            }
            ASSERT_FALSE(failed);
            EXPECT_STREQ(failed.failure().key(), c.told);
            EXPECT_EQ(failed.failure().systemError(), c.error);
            EXPECT_TRUE(layout.readFailed(failed.failure()));
            // The central record again: the file cut short no longer holds
            // it, which is not damage either.
            if (c.error == 0) {
                const Status record = layout.recordAt(zip.centrals.first(), again);
                ASSERT_FALSE(record);
                EXPECT_STREQ(record.failure().key(), c.told);
            }
            ZipLayout::setReadFault({});
        }
    }
    // A damaged entry is still damage.
    EXPECT_FALSE(ZipLayout(TestEnv::root() + "/failing.zip", layoutFailures())
                     .readFailed(Failure(BackupArchive::texts(), BackupTexts::Damaged, {"entry.zip"})));
}

} // namespace
