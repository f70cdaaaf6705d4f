/*
 * Tests a pool that reads a list of files and deflates each on worker threads, handing back one
 * item per file by index. Each test stores byte contents as files under the test root and builds a
 * pool over their paths with a thread count. It then calls wait for an index to get that file's
 * item and release to hand it back. Each item's error, size, CRC-32 and raw deflate data are
 * checked against the original bytes with zlib. The cases cover empty and large files, far more
 * files than the pool deflates ahead, release out of order, unreadable paths, a second release,
 * and ending the pool before every item is taken.
 */
#include "core/DeflatePool.h"

#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <optional>
#include <zlib.h>

namespace {

// The bytes a raw deflate stream inflates to; nothing unless it is one
// whole stream and nothing follows it.
std::optional<QByteArray> inflateRaw(const QByteArray& stream) {
    // Zero-initialising the stream leaves zlib's allocator fields null so it uses its defaults;
    // the negative window bits select raw deflate with no zlib or gzip header, which is the form
    // item.data is checked in.
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    QByteArray out;
    // next_in is a non-const pointer in zlib's interface, so the const is cast away; inflate only
    // reads the input.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());
    int result = Z_OK;
    char buffer[65536];
    // Output is drained 64 KiB at a time: inflate keeps returning Z_OK while it makes progress,
    // and any other result (Z_STREAM_END, Z_BUF_ERROR on a truncated stream, or a data error) ends
    // the loop.
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        // The bytes this call produced are the buffer size minus what is still free in it.
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    // Only a stream that reached its end and consumed all input counts; trailing bytes after the
    // end, or a stream cut short, give nullopt and so fail the comparison with the content.
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return whole ? std::optional(out) : std::nullopt;
}

// CRC-32 of the whole buffer starting from 0, zlib's initial value, in the form item.crc is
// compared against.
quint32 crcOf(const QByteArray& bytes) {
    return quint32(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), size_t(bytes.size())));
}

// A seeded generator gives the same bytes on every run for a given seed; bounded(256) yields each
// byte from 0 to 255.
QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

class DeflatePoolTest : public CoreTest {
protected:
    // Stores the contents as files; their paths in the same order.
    QStringList store(const QList<QByteArray>& contents) {
        QStringList paths;
        for (qsizetype i = 0; i < contents.size(); ++i) {
            // The running m_stored counter keeps names distinct across calls in one test, so a
            // second store never writes over an earlier file; the names contain a space and a
            // non-ASCII letter, which the pool must open as given.
            paths.append(TestEnv::root() + QStringLiteral("/pool/%1 soubor č.%2").arg(m_stored++).arg(i));
            writeFileBytes(paths.last(), contents.at(i));
        }
        return paths;
    }

    // Stored and deflated on each number of threads in turn, every file's
    // item, taken and handed back in order, matches its content.
    void expectWhole(const QList<QByteArray>& contents, std::initializer_list<int> threadCounts) {
        const QStringList paths = store(contents);
        for (int threads : threadCounts) {
            SCOPED_TRACE(threads);
            // A fresh pool is built for each thread count over the same stored files.
            DeflatePool pool(paths, threads);
            expectItems(pool, contents);
        }
    }

private:
    // Items are taken strictly in index order, and each is released before the next wait, so the
    // pool can move on past it.
    static void expectItems(DeflatePool& pool, const QList<QByteArray>& contents) {
        for (qsizetype i = 0; i < contents.size(); ++i) {
            SCOPED_TRACE(i);
            const DeflatePool::Item& item = pool.wait(i);
            EXPECT_EQ(item.error, 0);
            EXPECT_EQ(item.size, contents.at(i).size());
            EXPECT_EQ(item.crc, crcOf(contents.at(i)));
            EXPECT_EQ(inflateRaw(item.data), contents.at(i));
            pool.release(i);
        }
    }

    int m_stored = 0;
};

TEST_F(DeflatePoolTest, FilesOfEverySizeInflateBackWhole) {
    // An empty file, one byte, UTF-8 text, 64 KiB of zeros, 300 KiB of random bytes, a 4 MiB
    // pattern (8 bytes repeated 512 Ki times), and 4095 random bytes followed by 4097 letters,
    // 8192 bytes in all.
    const QList<QByteArray> contents{
        {},
        "x",
        "Příliš žluťoučký kůň\r\n",
        QByteArray(65536, '\0'),
        randomBytes(300 * 1024, 1), // does not shrink: the stream holds stored blocks
        QByteArray("abcdefgh").repeated(512 * 1024),
        randomBytes(4095, 2) + QByteArray(4097, 'z'),
    };
    expectWhole(contents, {1, 3});
}

// Many more files than the pool deflates ahead: every slot is used again
// and again, by one thread or by several.
TEST_F(DeflatePoolTest, ManyFilesComeBackEachWithItsOwnData) {
    QList<QByteArray> contents;
    for (int i = 0; i < 1100; ++i)
        contents.append(QByteArray::number(i).repeated(i % 37) + randomBytes(i % 5, quint32(i)));
    // The thread counts include 0. With 1100 files whose sizes vary with i % 37 and i % 5,
    // neighbouring files differ, so an item carrying another slot's data fails the comparison.
    expectWhole(contents, {0, 1, 8});
}

TEST_F(DeflatePoolTest, FilesHandedBackOutOfOrderMoveTheWindowOn) {
    QList<QByteArray> contents;
    for (int i = 0; i < 700; ++i)
        contents.append(QByteArray::number(i * 7919).repeated(1 + i % 11));
    const QStringList paths = store(contents);
    DeflatePool pool(paths, 4);
    // Each pair is held at once and released second-first; stepping by two, with i + 1 < 700,
    // covers all 700 files.
    for (qsizetype i = 0; i + 1 < contents.size(); i += 2) {
        SCOPED_TRACE(i);
        const DeflatePool::Item& first = pool.wait(i);
        const DeflatePool::Item& second = pool.wait(i + 1);
        EXPECT_EQ(inflateRaw(first.data), contents.at(i));
        EXPECT_EQ(inflateRaw(second.data), contents.at(i + 1));
        pool.release(i + 1);
        pool.release(i);
    }
}

TEST_F(DeflatePoolTest, AFileThatCannotBeReadGivesItsErrorAndTheOthersGoOn) {
    const QList<QByteArray> contents{"before", "between", "after", "last"};
    QStringList paths = store(contents);
    const QString folder = TestEnv::root() + "/pool/a folder";
    QDir().mkpath(folder);
    const QString unreadable = TestEnv::root() + "/pool/unreadable";
    // The remaining expectations rely on this link existing, so its creation is asserted rather
    // than merely expected.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
    // After the three inserts the order is before, missing, between, folder, after, unreadable,
    // last, matching errors[] position by position.
    paths.insert(1, TestEnv::root() + "/pool/missing");
    paths.insert(3, folder);
    paths.insert(5, unreadable);
    DeflatePool pool(paths, 2);
    const int errors[] = {0, ENOENT, 0, EISDIR, 0, EIO, 0};
    qsizetype content = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths.at(i).toStdString());
        const DeflatePool::Item& item = pool.wait(i);
        EXPECT_EQ(item.error, errors[i]);
        // content advances only on readable files, mapping them back to their place in contents.
        if (errors[i] == 0) {
            EXPECT_EQ(inflateRaw(item.data), contents.at(content++));
        }
        pool.release(i);
    }
}

TEST_F(DeflatePoolTest, DataHandedBackIsNotGivenAgain) {
    const QStringList paths = store({"one", "two"});
    DeflatePool pool(paths, 1);
    EXPECT_EQ(inflateRaw(pool.wait(0).data), "one");
    pool.release(0);
    pool.release(0); // twice: no harm
    // Once an index has been released, waiting for it again gives EINVAL with empty data instead
    // of the bytes it held.
    EXPECT_EQ(pool.wait(0).error, EINVAL);
    EXPECT_TRUE(pool.wait(0).data.isEmpty());
    // Releasing index 0 twice leaves the next file's item intact.
    EXPECT_EQ(inflateRaw(pool.wait(1).data), "two");
}

// A backup that fails on an early file ends the pool with most files
// neither deflated nor handed back.
TEST_F(DeflatePoolTest, EndingBeforeEveryFileIsTakenDoesNotWait) {
    QList<QByteArray> contents;
    for (int i = 0; i < 600; ++i)
        contents.append(QByteArray::number(i));
    const QStringList paths = store(contents);
    // Of 600 files, 0, 1 or 300 are taken before the pool is destroyed at the end of the loop body
    // with work still pending; the test passes only if that destruction returns.
    for (int taken : {0, 1, 300}) {
        SCOPED_TRACE(taken);
        DeflatePool pool(paths, 3);
        for (int i = 0; i < taken; ++i) {
            EXPECT_EQ(inflateRaw(pool.wait(i).data), contents.at(i));
            pool.release(i);
        }
    }
    const QStringList noPaths;
    // An empty path list with four threads must also construct and destroy without waiting.
    DeflatePool none(noPaths, 4);
}

} // namespace
