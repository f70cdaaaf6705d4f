// The archive as written front to back: past 65,535 entries it needs its
// ZIP64 end records, which libzip and the restore's reader must find; each
// local header agrees with its central record, sizes included where it
// holds them (libzip's consistency check and the restore's).
#include "core/zip/ArchiveWriter.h"
#include "core/backup/BackupTexts.h"
#include "core/zip/ZipLayout.h"
#include "support/backup/BackupFixture.h"
#include "support/core/CoreEnvironment.h"
#include "support/core/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <zip.h>
#include <zlib.h>

namespace {

class ArchiveWriterTest : public CoreTest {};

// What the writer tells when the archive cannot be written.
Failure cannotCreate(int error) {
    return BackupTexts::failure(BackupTexts::CannotCreate, {QStringLiteral("pocty.zip")}, error);
}

ZipLayout::Failures layoutFailures() {
    return {[](int error) { return BackupTexts::failure(BackupTexts::CannotRead, {"pocty.zip"}, error); },
            BackupTexts::failure(BackupTexts::ArchiveShortened, {"pocty.zip"}),
            BackupTexts::failure(BackupTexts::NotArchive, {"pocty.zip"}),
            [](const ZipLayout::Record& record) {
                return BackupTexts::failure(BackupTexts::Damaged,
                                            {"pocty.zip", QString::fromLatin1(record.name)});
            }};
}

TEST_F(ArchiveWriterTest, EveryEntryIsFoundWhateverTheirCount) {
    const QString path = TestEnv::root() + QStringLiteral("/pocty.zip");
    for (const qint64 count : {qint64(1), qint64(0xfffe), qint64(0xffff), qint64(70000)}) {
        SCOPED_TRACE(count);
        {
            ArchiveWriter writer(path, "heslo", cannotCreate);
            ASSERT_TRUE(writer.status());
            writer.reserve(count);
            // One content for all: the count is what is tested.
            const QByteArray content("obsah");
            const QByteArray deflated = rawDeflate(content);
            const quint32 crc =
                quint32(crc32(0, reinterpret_cast<const Bytef*>(content.constData()), uInt(content.size())));
            // Whole entries and entries in pieces, alternately.
            for (qint64 i = 0; i < count; ++i) {
                const ArchiveWriter::Entry entry{"soubor " + QByteArray::number(i) + ".ext", 1700000000,
                                                 0100600};
                if (i % 2 == 0) {
                    ASSERT_TRUE(
                        writer.add(entry, deflated.constData(), deflated.size(), crc, content.size()));
                    continue;
                }
                ASSERT_TRUE(writer.begin(entry));
                ASSERT_TRUE(writer.append(deflated.constData(), deflated.size()));
                ASSERT_TRUE(writer.end(crc, content.size()));
            }
            ASSERT_TRUE(writer.finish());
        }
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
        ASSERT_NE(zip, nullptr) << error;
        EXPECT_EQ(zip_get_num_entries(zip, 0), count);
        for (const qint64 i : {qint64(0), qint64(1), count - 1}) {
            if (i >= count)
                continue;
            EXPECT_EQ(QByteArray(zip_get_name(zip, zip_uint64_t(i), ZIP_FL_ENC_RAW)),
                      "soubor " + QByteArray::number(i) + ".ext");
            zip_file_t* file = zip_fopen_index_encrypted(zip, zip_uint64_t(i), 0, "heslo");
            ASSERT_NE(file, nullptr);
            char buffer[32] = {};
            const zip_int64_t read = zip_fread(file, buffer, sizeof buffer);
            EXPECT_EQ(QByteArray(buffer, int(std::max<zip_int64_t>(read, 0))), QByteArray("obsah"));
            zip_fclose(file);
        }
        zip_discard(zip);
        // The restore's own check: every local header as the directory says, no shared bytes.
        ZipLayout layout(path, layoutFailures());
        ASSERT_TRUE(layout.open());
        EXPECT_EQ(layout.count(), quint64(count));
        ZipLayout::Record record;
        qint64 checked = 0;
        while (checked < count && layout.next(record).ok())
            ++checked;
        EXPECT_EQ(checked, count);
        EXPECT_TRUE(layout.checkOverlaps());
    }
}

// A step that fails gives the caller's failure with the system error met,
// and so does every step after it; a step out of turn fails too, with no
// error made up.
TEST_F(ArchiveWriterTest, AFailedStepIsToldWithItsCauseAndStays) {
    const QString path = TestEnv::root() + QStringLiteral("/pocty.zip");
    const ArchiveWriter::Entry entry{"velky.ext", 1700000000, 0100600};
    const QByteArray data(256 * 1024, 'x');
    {
        ArchiveWriter writer(path, "heslo", cannotCreate);
        ASSERT_TRUE(writer.status());
        const Status outOfTurn = writer.append(data.constData(), 10);
        ASSERT_FALSE(outOfTurn);
        EXPECT_TRUE(outOfTurn.failure().is(BackupTexts::CannotCreate));
        EXPECT_EQ(outOfTurn.failure().systemError(), 0);
        ASSERT_TRUE(writer.begin(entry));
        Status written;
        {
            const FileSizeLimit limit(64 * 1024);
            for (int i = 0; i < 16 && written; ++i)
                written = writer.append(data.constData(), data.size());
        }
        ASSERT_FALSE(written);
        EXPECT_EQ(written.failure().message(), cannotCreate(EFBIG).message());
        for (const Status& later : {writer.end(0, 0), writer.finish(), writer.status()})
            EXPECT_EQ(later.ok() ? 0 : later.failure().systemError(), EFBIG);
    }
    // A file that cannot be made: its error from the start.
    ASSERT_TRUE(QDir().mkpath(path + QStringLiteral(".d")));
    ArchiveWriter folder(path + QStringLiteral(".d"), "heslo", cannotCreate);
    ASSERT_FALSE(folder.status());
    EXPECT_EQ(folder.status().failure().systemError(), EISDIR);
    EXPECT_EQ(folder.add(entry, data.constData(), 10, 0, 10).failure().systemError(), EISDIR);
}

} // namespace
