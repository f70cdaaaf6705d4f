// The end records of an archive against the central directory they
// describe: every way they can disagree, made from an archive the program
// wrote by changing the end records' fields. An archive whose directory
// they describe exactly restores every entry; any other is refused as
// damaged before anything is written, never restored in part.
#include "support/core/CoreEnvironment.h"

#include "core/backup/BackupArchive.h"
#include "core/backup/BackupPassword.h"
#include "core/backup/BackupRestore.h"

#include <QDir>
#include <QtEndian>
#include <functional>

namespace {

// The archive's bytes and where its parts lie.
struct Archive {
    // Every offset below indexes into these bytes, so any insertion must move the offsets that lie
    // after it.
    QByteArray bytes;
    qsizetype directory = 0;  // the first central record
    QList<qsizetype> records; // each central record
    qsizetype end = 0;        // the end record
    qsizetype end64 = -1;     // the ZIP64 end record, when there is one
    // The locator is 20 bytes and sits just before the end record; this only has meaning once
    // end64 is set.
    qsizetype locator() const { return end - 20; }

    void set16(qsizetype at, quint16 value) { qToLittleEndian(value, bytes.data() + at); }
    void set32(qsizetype at, quint32 value) { qToLittleEndian(value, bytes.data() + at); }
    void set64(qsizetype at, quint64 value) { qToLittleEndian(value, bytes.data() + at); }
    quint32 get32(qsizetype at) const { return qFromLittleEndian<quint32>(bytes.constData() + at); }
    quint64 get64(qsizetype at) const { return qFromLittleEndian<quint64>(bytes.constData() + at); }

    // The end record's counts: entries on this disk, entries in all.
    void count(quint16 onThisDisk, quint16 total) {
        // Offsets 8 and 10 of the end record hold the two entry counts, offset 12 the directory's
        // size and offset 16 its start.
        set16(end + 8, onThisDisk);
        set16(end + 10, total);
    }
    void size(quint32 value) { set32(end + 12, value); }
    void offset(quint32 value) { set32(end + 16, value); }
    quint32 size() const { return get32(end + 12); }
    // Bytes put in front of the end records.
    void insertBeforeEnd(const QByteArray& inserted) {
        // The inserted bytes go before the first end record present, so the directory stays where
        // it was while the end records shift.
        const qsizetype at = end64 >= 0 ? end64 : end;
        bytes.insert(at, inserted);
        end += inserted.size();
        if (end64 >= 0) {
            end64 += inserted.size();
            // The locator holds the ZIP64 record's absolute offset, so after a shift it is
            // rewritten; otherwise the case would test a stale pointer instead of the inserted
            // bytes.
            set64(locator() + 8, quint64(end64));
        }
    }
    // Adds a ZIP64 end record and its locator with the same values; the
    // end record's fields become all ones (markers) or keep their values.
    void addZip64(bool markers) {
        // 56 bytes of ZIP64 end record followed by the 20-byte locator, inserted where the end
        // record now starts.
        QByteArray wide(56 + 20, '\0');
        qToLittleEndian<quint32>(0x06064b50, wide.data());
        // The record's own size counts the bytes after this field: 56 - 12 = 44.
        qToLittleEndian<quint64>(44, wide.data() + 4);
        qToLittleEndian<quint16>(45, wide.data() + 12);
        qToLittleEndian<quint16>(45, wide.data() + 14);
        qToLittleEndian<quint64>(records.size(), wide.data() + 24);
        qToLittleEndian<quint64>(records.size(), wide.data() + 32);
        // The counts, size and start copy the parsed records and the end record, so both records
        // agree until a case changes one.
        qToLittleEndian<quint64>(size(), wide.data() + 40);
        qToLittleEndian<quint64>(quint64(directory), wide.data() + 48);
        qToLittleEndian<quint32>(0x07064b50, wide.data() + 56);
        // The locator points at the old end offset, which is exactly where bytes.insert below puts
        // the ZIP64 record.
        qToLittleEndian<quint64>(quint64(end), wide.data() + 64);
        qToLittleEndian<quint32>(1, wide.data() + 72);
        end64 = end;
        bytes.insert(end, wide);
        end += wide.size();
        // With markers the end record sends readers to the ZIP64 values; without them both records
        // carry the same numbers and must agree.
        if (markers) {
            count(0xffff, 0xffff);
            size(0xffffffff);
            offset(0xffffffff);
        }
    }
};

Archive parsed(const QByteArray& bytes) {
    Archive archive;
    archive.bytes = bytes;
    // The end record is taken as the last 22 bytes, and the directory's start is read from its
    // offset field.
    archive.end = bytes.size() - 22; // no comment
    archive.directory = archive.get32(archive.end + 16);
    for (qsizetype at = archive.directory; at < archive.end;) {
        archive.records.append(at);
        const auto length = [&](qsizetype field) {
            return qFromLittleEndian<quint16>(bytes.constData() + at + field);
        };
        // Each central record is 46 fixed bytes plus its name, extra field and comment, whose
        // lengths sit at offsets 28, 30 and 32; the walk stops at the end record.
        at += 46 + length(28) + length(30) + length(32);
    }
    return archive;
}

// The length of a central record.
qsizetype recordLength(const Archive& a, qsizetype index) {
    // The last record runs up to the end record, so this length holds only before bytes are
    // inserted after the directory.
    return (index + 1 < a.records.size() ? a.records[index + 1] : a.end) - a.records[index];
}

struct EndCase {
    const char* what;
    std::function<void(Archive&)> change;
    bool restored; // else refused as damaged
};

// Changes nothing, so the archive as the program wrote it must restore.
const auto kAsWritten = [](Archive&) {};
// The same change made to an archive with a ZIP64 end record.
std::function<void(Archive&)> zip64(std::function<void(Archive&)> change, bool markers = true) {
    // The ZIP64 records are added first, so change sees end64 set and may alter either record.
    return [change, markers](Archive& a) {
        a.addZip64(markers);
        change(a);
    };
}

const EndCase kCases[] = {
    {"as written", kAsWritten, true},
    {"a ZIP64 end record, the end record's fields all ones", zip64(kAsWritten), true},
    {"a ZIP64 end record, the end record's fields holding the values", zip64(kAsWritten, false), true},

    // The count against the records found.
    {"two entries counted of three", [](Archive& a) { a.count(2, 2); }, false},
    {"four entries counted of three", [](Archive& a) { a.count(4, 4); }, false},
    {"no entries counted", [](Archive& a) { a.count(0, 0); }, false},
    {"fewer in all than on this disk", [](Archive& a) { a.count(3, 2); }, false},
    {"fewer on this disk than in all", [](Archive& a) { a.count(2, 3); }, false},
    {"all ones without a ZIP64 end record", [](Archive& a) { a.count(0xffff, 0xffff); }, false},

    // One disk only.
    {"another disk", [](Archive& a) { a.set16(a.end + 4, 1); }, false},
    {"the directory on another disk", [](Archive& a) { a.set16(a.end + 6, 1); }, false},

    // The directory's size and offset against where the records lie.
    {"the directory a byte shorter", [](Archive& a) { a.size(a.size() - 1); }, false},
    {"the directory a byte longer", [](Archive& a) { a.size(a.size() + 1); }, false},
    {"the directory ending before the third record, two counted",
     [](Archive& a) {
         // The size now covers only the first two records and the count agrees, so only the third
         // record left beyond the claimed directory reveals the damage.
         a.size(quint32(a.records[2] - a.directory));
         a.count(2, 2);
     },
     false},
    {"bytes after the last record inside the directory",
     [](Archive& a) {
         a.insertBeforeEnd(QByteArray(8, '\0'));
         // Growing the size by the inserted 8 makes the directory claim them, so zero bytes follow
         // the last record inside it.
         a.size(a.size() + 8);
     },
     false},
    {"bytes between the directory and the end record",
     [](Archive& a) { a.insertBeforeEnd(QByteArray(8, '\0')); }, false},
    {"the directory starting a byte early",
     [](Archive& a) {
         // One byte earlier and one byte longer keeps the directory's end where it was; only its
         // start is wrong.
         a.offset(quint32(a.directory - 1));
         a.size(a.size() + 1);
     },
     false},
    {"the directory starting at its second record, size and count to match",
     [](Archive& a) {
         a.offset(quint32(a.records[1]));
         // Size and count describe the last two records exactly, leaving the first record before
         // the claimed start.
         a.size(quint32(a.size() - recordLength(a, 0)));
         a.count(2, 2);
     },
     false},
    {"an empty directory at the end record",
     [](Archive& a) {
         // A start equal to the end record and size zero make a consistent empty directory that
         // leaves all three records outside it.
         a.offset(quint32(a.end));
         a.size(0);
         a.count(0, 0);
     },
     false},
    {"all ones without a ZIP64 end record, directory too",
     [](Archive& a) {
         a.count(0xffff, 0xffff);
         a.size(0xffffffff);
         a.offset(0xffffffff);
     },
     false},

    // The ZIP64 end record's values, which the markers point to.
    {"ZIP64: two entries counted of three", zip64([](Archive& a) {
         // Offsets 24 and 32 of the ZIP64 record are its two entry counts, 40 the directory's size
         // and 48 its start.
         a.set64(a.end64 + 24, 2);
         a.set64(a.end64 + 32, 2);
     }),
     false},
    {"ZIP64: four entries counted of three", zip64([](Archive& a) {
         a.set64(a.end64 + 24, 4);
         a.set64(a.end64 + 32, 4);
     }),
     false},
    {"ZIP64: fewer on this disk than in all", zip64([](Archive& a) { a.set64(a.end64 + 24, 2); }), false},
    {"ZIP64: the directory a byte shorter",
     zip64([](Archive& a) { a.set64(a.end64 + 40, a.get64(a.end64 + 40) - 1); }), false},
    {"ZIP64: the directory starting a byte late", zip64([](Archive& a) {
         // A start one later and a size one smaller keep the directory's end fixed.
         a.set64(a.end64 + 48, a.get64(a.end64 + 48) + 1);
         a.set64(a.end64 + 40, a.get64(a.end64 + 40) - 1);
     }),
     false},
    {"ZIP64: the directory starting at its second record, size and count to match", zip64([](Archive& a) {
         a.set64(a.end64 + 48, quint64(a.records[1]));
         a.set64(a.end64 + 40, a.get64(a.end64 + 40) - quint64(recordLength(a, 0)));
         a.set64(a.end64 + 24, 2);
         a.set64(a.end64 + 32, 2);
     }),
     false},
    {"ZIP64: bytes after the last record inside the directory", zip64([](Archive& a) {
         a.insertBeforeEnd(QByteArray(8, '\0'));
         a.set64(a.end64 + 40, a.get64(a.end64 + 40) + 8);
     }),
     false},
    {"ZIP64: the ZIP64 end record on another disk", zip64([](Archive& a) { a.set32(a.end64 + 16, 1); }),
     false},
    {"ZIP64: two disks in the locator", zip64([](Archive& a) { a.set32(a.locator() + 16, 2); }), false},
    {"ZIP64: the locator pointing a byte late",
     zip64([](Archive& a) { a.set64(a.locator() + 8, quint64(a.end64 + 1)); }), false},
    {"ZIP64: the record's own size wrong", zip64([](Archive& a) { a.set64(a.end64 + 4, 52); }), false},
    // Where the end record holds values, they agree with the ZIP64 ones.
    {"ZIP64: the end record counting two", zip64([](Archive& a) { a.count(2, 2); }, false), false},
    {"ZIP64: the end record's directory a byte shorter",
     zip64([](Archive& a) { a.size(a.size() - 1); }, false), false},
    {"ZIP64: the end record's directory starting elsewhere",
     zip64([](Archive& a) { a.offset(quint32(a.records[1])); }, false), false},
};

class EndRecordTest : public CoreTest {
protected:
    static QString work() { return TestEnv::root() + QStringLiteral("/endrecord/"); }
};

TEST_F(EndRecordTest, AnArchiveIsRestoredWholeOrRefused) {
    // Starts from an empty work folder, so files left by an earlier run cannot change the
    // snapshots.
    QDir(work()).removeRecursively();
    const QString source = work() + QStringLiteral("source/");
    const QMap<QString, QByteArray> files{{QStringLiteral("a.txt"), "první"},
                                          {QStringLiteral("b.txt"), QByteArray(5000, 'b')},
                                          {QStringLiteral("c.txt"), "třetí"}};
    for (const auto& [name, content] : files.asKeyValueRange())
        writeFileBytes(source + name, content);
    const QString written = work() + QStringLiteral("written.tsa");
    // The three files are written once into a real archive, and every case edits a copy of its
    // bytes.
    ASSERT_TRUE(BackupArchive::write(written, source, BackupPassword::value()));
    const Archive valid = parsed(readFileBytes(written));
    // The cases address records[1] and records[2] and count to three, so exactly three records are
    // required.
    ASSERT_EQ(valid.records.size(), 3);

    const QString path = work() + QStringLiteral("zaloha.tsa");
    const QString target = work() + QStringLiteral("target/");
    for (const EndCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Archive archive = valid;
        c.change(archive);
        writeFileBytes(path, archive.bytes);
        QDir(target).removeRecursively();
        // A file the archive lacks shows both that a refused archive writes nothing and that a
        // restored one leaves other files in place.
        writeFileBytes(target + QStringLiteral("kept.txt"), "not in the archive");
        QMap<QString, QByteArray> expected{{QStringLiteral("kept.txt"), "not in the archive"}};

        Result<BackupArchive> opened = BackupArchive::open(path, BackupPassword::value());
        // A failure to open and a failure to extract are told the same way, so a case may be
        // refused at either step.
        const Status restored = opened ? opened->extractTo(target) : Status(opened.failure());
        BackupRestore::finishRemovals();
        // The verdict becomes one string of key and arguments, so a mismatch shows what was told.
        const QString told = restored ? QStringLiteral("restored")
                                      : QString::fromLatin1(restored.failure().key()) + QLatin1Char(' ') +
                                            restored.failure().args().join(QLatin1Char('|'));
        if (c.restored)
            expected.insert(files);
        EXPECT_EQ(told, c.restored ? QStringLiteral("restored")
                                   : QStringLiteral("ErrorNotArchive ") + QDir::toNativeSeparators(path));
        // The whole target tree is compared, so a partial restore fails even when the verdict is
        // right.
        EXPECT_EQ(snapshotTree(target), expected);
    }
}

} // namespace
