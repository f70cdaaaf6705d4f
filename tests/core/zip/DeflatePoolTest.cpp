#include "core/zip/DeflatePool.h"

#include "support/backup/BackupFixture.h"
#include "support/core/CoreEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <chrono>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

namespace {

// The bytes a raw deflate stream inflates to; nothing unless it is one
// whole stream and nothing follows it.
std::optional<QByteArray> inflateRaw(QByteArrayView stream) {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    QByteArray out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.constData()));
    z.avail_in = uInt(stream.size());
    int result = Z_OK;
    char buffer[65536];
    while (result == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        result = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    const bool whole = result == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return whole ? std::optional(out) : std::nullopt;
}

quint32 crcOf(const QByteArray& bytes) {
    return quint32(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), size_t(bytes.size())));
}

QByteArray randomBytes(qsizetype size, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random.bounded(256));
    return bytes;
}

// A file's pieces as the writer takes them, joined.
struct Taken {
    QByteArray data;
    quint32 crc = 0;
    qint64 size = 0;
    qint64 fileSize = 0;
    int pieces = 0;
    int error = 0;
    bool lastOnlyAtTheEnd = true;
    bool stored = false;
};

// What a piece or a file taken holds: its bytes as they are where stored,
// else what its deflate stream inflates to.
template <typename Held> std::optional<QByteArray> bytesOf(const Held& held) {
    if (held.stored)
        return QByteArray(held.data.data(), held.data.size());
    return inflateRaw(held.data);
}

Taken take(DeflatePool& pool, qsizetype position) {
    Taken taken;
    uLong crc = crc32(0, nullptr, 0);
    for (;;) {
        const DeflatePool::Piece& piece = pool.next(position);
        ++taken.pieces;
        if (piece.error) {
            taken.error = piece.error;
            break;
        }
        taken.data += piece.data;
        taken.stored = piece.stored;
        crc = crc32_combine(crc, piece.crc, z_off_t(piece.size));
        taken.size += piece.size;
        taken.fileSize = piece.fileSize;
        if (piece.last)
            break;
        if (piece.size == 0)
            taken.lastOnlyAtTheEnd = false; // only the last piece may be empty
    }
    taken.crc = quint32(crc);
    return taken;
}

class DeflatePoolTest : public CoreTest {
protected:
    void TearDown() override {
        DeflatePool::setDefaultLimits({});
        CoreTest::TearDown();
    }

    // Stores the contents as files; their paths in the same order.
    QStringList store(const QList<QByteArray>& contents) {
        QStringList paths;
        for (qsizetype i = 0; i < contents.size(); ++i) {
            paths.append(TestEnv::root() + QStringLiteral("/pool/%1 soubor č.%2").arg(m_stored++).arg(i));
            writeFileBytes(paths.last(), contents.at(i));
        }
        return paths;
    }

    // Stored and deflated on each number of threads in turn, every file's
    // item, taken and handed back in order, matches its content.
    void expectWhole(const QList<QByteArray>& contents, std::initializer_list<int> threadCounts,
                     const DeflatePool::Limits& limits = {}) {
        const QStringList paths = store(contents);
        for (int threads : threadCounts) {
            SCOPED_TRACE(threads);
            DeflatePool pool(paths, threads, limits);
            for (qsizetype i = 0; i < contents.size(); ++i) {
                SCOPED_TRACE(i);
                const Taken taken = take(pool, i);
                EXPECT_EQ(taken.error, 0);
                EXPECT_EQ(taken.size, contents.at(i).size());
                EXPECT_EQ(taken.fileSize, contents.at(i).size());
                EXPECT_EQ(taken.crc, crcOf(contents.at(i)));
                EXPECT_EQ(bytesOf(taken), contents.at(i));
                EXPECT_TRUE(taken.lastOnlyAtTheEnd);
                // As many pieces as it takes, none more.
                EXPECT_EQ(taken.pieces,
                          std::max<qsizetype>(1, (contents.at(i).size() + limits.piece - 1) / limits.piece));
                // A file in one piece: the bytes zlib gives it deflated at
                // once, or its own where those are no fewer.
                if (taken.pieces == 1) {
                    const QByteArray deflated = rawDeflate(contents.at(i));
                    EXPECT_EQ(taken.stored, deflated.size() >= contents.at(i).size());
                    EXPECT_EQ(taken.data, taken.stored ? contents.at(i) : deflated);
                }
                pool.release(i);
            }
        }
    }

private:
    int m_stored = 0;
};

TEST_F(DeflatePoolTest, FilesOfEverySizeInflateBackWhole) {
    const QList<QByteArray> contents{
        {},
        "x",
        "Příliš žluťoučký kůň\r\n",
        QByteArray(65536, '\0'),
        randomBytes(300 * 1024, 1), // does not shrink: the stream holds stored blocks
        QByteArray("abcdefgh").repeated(512 * 1024),
        randomBytes(4095, 2) + QByteArray(4097, 'z'),
        // Around the size up to which a compressor with a smaller table deflates.
        QByteArray("ab ").repeated(341),
        QByteArray("ab ").repeated(341) + 'c',
        randomBytes(1025, 4),
        QByteArray("Řádek 17;Řádek 18\r\n").repeated(60).left(1024),
        randomBytes(3 << 20, 3) + QByteArray("text ").repeated(100000), // pieces of 1 MiB
    };
    expectWhole(contents, {1, 3});
}

// Files cut into pieces: each piece primed with what was read before it,
// so matches reach back across the cut, and all joined make one stream.
TEST_F(DeflatePoolTest, PiecesJoinIntoOneStreamAcrossEveryBoundary) {
    const qsizetype piece = 40 * 1024; // more than the 32 KiB a piece is primed with
    const QByteArray text = QByteArray("Faktura č. 2024/117, oprava notebooku\r\n").repeated(20000);
    QList<QByteArray> contents;
    for (const qsizetype size :
         {qsizetype(0), qsizetype(1), piece - 1, piece, piece + 1, 3 * piece, 7 * piece + 13}) {
        contents.append(text.left(size));
        contents.append(randomBytes(size, quint32(size)));
    }
    expectWhole(contents, {1, 4}, {piece, qint64(1) << 20});
    // Pieces smaller than the dictionary.
    expectWhole({text.left(5000), randomBytes(777, 9)}, {2}, {100, qint64(1) << 20});
}

// What waits for the writer is bounded in bytes, whatever the files'
// sizes: the threads stop reading until the writer frees room.
TEST_F(DeflatePoolTest, HeldBytesStayWithinTheBound) {
    const qsizetype piece = 4096;
    const qint64 room = qint64(deflateBound(nullptr, uLong(piece))) + 64;
    QList<QByteArray> contents;
    for (int i = 0; i < 6; ++i)
        contents.append(randomBytes(piece * 25 + i, quint32(i)));
    contents.append(QByteArray(piece * 40, 'a'));
    // Small files between them, deflated in batches.
    for (int i = 0; i < 300; ++i)
        contents.insert(i % contents.size(), randomBytes(i * 37 % 3000, quint32(100 + i)));
    const QStringList paths = store(contents);
    for (const qint64 held : {qint64(1), 4 * room, 10 * room}) {
        SCOPED_TRACE(held);
        DeflatePool pool(paths, 4, {piece, held});
        for (qsizetype i = 0; i < contents.size(); ++i) {
            // A slow writer: the threads run ahead as far as they may.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            const Taken taken = take(pool, i);
            EXPECT_EQ(bytesOf(taken), contents.at(i));
            pool.release(i);
        }
        // One piece more than the bound at most: the one the writer waits for.
        EXPECT_LE(pool.mostHeld(), std::max(held, qint64(0)) + room);
        EXPECT_GT(pool.mostHeld(), 0);
    }
}

// A file that changes while it is read gives what was read: sizes and CRC
// of those bytes, in one whole stream.
TEST_F(DeflatePoolTest, AFileChangingWhileReadGivesWhatWasRead) {
    const qsizetype piece = 1000;
    // Grows: a pipe says it is empty and then holds pieces.
    const QString pipe = TestEnv::root() + QStringLiteral("/pool/pipe");
    QDir().mkpath(TestEnv::root() + QStringLiteral("/pool"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Alone, and in a batch after small files, where it begins in the room
    // they left and goes on as a file in pieces.
    const QList<QByteArray> small{"Zaruka=12", "Mesicu=24"};
    const QStringList smallPaths = store(small);
    for (const bool afterSmallFiles : {false, true}) {
        for (const qsizetype size : {qsizetype(0), piece, 2 * piece + 500, 3 * piece}) {
            SCOPED_TRACE(std::to_string(size) + (afterSmallFiles ? " after small files" : ""));
            const QByteArray content = randomBytes(size, 5);
            std::thread writer([&] {
                QFile file(pipe);
                if (file.open(QIODevice::WriteOnly))
                    file.write(content);
            });
            const QStringList paths =
                afterSmallFiles ? smallPaths + QStringList{pipe, smallPaths.at(0)} : QStringList{pipe};
            DeflatePool pool(paths, 2, {piece, qint64(1) << 20});
            const qsizetype at = afterSmallFiles ? small.size() : 0;
            for (qsizetype i = 0; i < at; ++i) {
                EXPECT_EQ(bytesOf(take(pool, i)), small.at(i));
                pool.release(i);
            }
            const Taken taken = take(pool, at);
            writer.join();
            EXPECT_EQ(taken.fileSize, 0);
            EXPECT_EQ(taken.size, size);
            EXPECT_EQ(taken.crc, crcOf(content));
            EXPECT_EQ(bytesOf(taken), content);
            pool.release(at);
            if (afterSmallFiles) {
                EXPECT_EQ(bytesOf(take(pool, at + 1)), small.at(0));
            }
        }
    }
    // Later tests read every file below the test's root: a pipe would hang them.
    ::unlink(QFile::encodeName(pipe).constData());
    // Shrinks: cut short while its pieces are read, once the next file
    // is opened.
    const QByteArray content = randomBytes(200 * piece, 6);
    const QStringList paths = store({content, "next"});
    const QByteArray first = QFile::encodeName(paths.at(0));
    DeflatePool pool(2,
                     [&](qsizetype i) {
                         if (i == 1) {
                             EXPECT_EQ(::truncate(first.constData(), 50 * piece), 0);
                         }
                         return QFile::encodeName(paths.at(i));
                     },
                     3, {piece, qint64(1) << 20});
    const Taken taken = take(pool, 0);
    EXPECT_LE(taken.size, content.size());
    EXPECT_EQ(taken.crc, crcOf(content.left(taken.size)));
    EXPECT_EQ(bytesOf(taken), content.left(taken.size));
    pool.release(0);
    EXPECT_EQ(bytesOf(take(pool, 1)), "next");
}

// Many more files than the pool deflates ahead: every slot is used again
// and again, by one thread or by several.
TEST_F(DeflatePoolTest, ManyFilesComeBackEachWithItsOwnData) {
    QList<QByteArray> contents;
    for (int i = 0; i < 1100; ++i)
        contents.append(QByteArray::number(i).repeated(i % 37) + randomBytes(i % 5, quint32(i)));
    expectWhole(contents, {0, 1, 8});
}

TEST_F(DeflatePoolTest, FilesHandedBackOutOfOrderMoveTheWindowOn) {
    QList<QByteArray> contents;
    for (int i = 0; i < 700; ++i)
        contents.append(QByteArray::number(i * 7919).repeated(1 + i % 11));
    const QStringList paths = store(contents);
    DeflatePool pool(paths, 4);
    // Taken in pairs from the second file on, so that pairs straddle the
    // boundaries of the batches the threads take.
    EXPECT_EQ(bytesOf(pool.next(0)), contents.at(0));
    pool.release(0);
    for (qsizetype i = 1; i + 1 < contents.size(); i += 2) {
        SCOPED_TRACE(i);
        const DeflatePool::Piece& first = pool.next(i);
        const DeflatePool::Piece& second = pool.next(i + 1);
        EXPECT_EQ(bytesOf(first), contents.at(i));
        EXPECT_EQ(bytesOf(second), contents.at(i + 1));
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
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), unreadable));
    paths.insert(1, TestEnv::root() + "/pool/missing");
    paths.insert(3, folder);
    paths.insert(5, unreadable);
    DeflatePool pool(paths, 2);
    const int errors[] = {0, ENOENT, 0, EISDIR, 0, EIO, 0};
    qsizetype content = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths.at(i).toStdString());
        const Taken taken = take(pool, i);
        EXPECT_EQ(taken.error, errors[i]);
        EXPECT_EQ(taken.pieces, 1);
        if (errors[i] == 0) {
            EXPECT_EQ(bytesOf(taken), contents.at(content++));
        }
        pool.release(i);
    }
}

TEST_F(DeflatePoolTest, DataHandedBackIsNotGivenAgain) {
    const QStringList paths = store({"one", "two"});
    DeflatePool pool(paths, 1);
    EXPECT_EQ(bytesOf(pool.next(0)), "one");
    // Nothing follows the last piece.
    EXPECT_EQ(pool.next(0).error, EINVAL);
    pool.release(0);
    pool.release(0); // twice: no harm
    EXPECT_EQ(pool.next(0).error, EINVAL);
    EXPECT_TRUE(pool.next(0).data.isEmpty());
    EXPECT_EQ(bytesOf(pool.next(1)), "two");
}

// A backup that fails on an early file ends the pool with most files
// neither deflated nor handed back.
TEST_F(DeflatePoolTest, EndingBeforeEveryFileIsTakenDoesNotWait) {
    QList<QByteArray> contents;
    for (int i = 0; i < 600; ++i)
        contents.append(QByteArray::number(i));
    const QStringList paths = store(contents);
    for (int taken : {0, 1, 300}) {
        SCOPED_TRACE(taken);
        DeflatePool pool(paths, 3);
        for (int i = 0; i < taken; ++i) {
            EXPECT_EQ(bytesOf(pool.next(i)), contents.at(i));
            pool.release(i);
        }
    }
    const QStringList noPaths;
    DeflatePool none(noPaths, 4);
    // Or in the middle of a large file, handed back after its first piece.
    const QStringList large = store({randomBytes(64 * 1024, 7), "after"});
    for (int threads : {1, 4}) {
        DeflatePool pool(large, threads, {1000, 8000});
        EXPECT_FALSE(pool.next(0).last);
        pool.release(0);
        EXPECT_EQ(pool.next(0).error, EINVAL);
        EXPECT_EQ(bytesOf(pool.next(1)), "after");
    }
}

// A whole file that deflating does not make smaller is handed on as it is
// (an empty file, a few bytes, random bytes); every other whole file and
// every file in pieces as its deflate stream.
TEST_F(DeflatePoolTest, OnlyWholeFilesThatDeflateCannotShrinkAreStored) {
    const qsizetype piece = 4096;
    struct Case {
        const char* name;
        QByteArray content;
        bool stored;
    };
    const Case cases[] = {
        {"empty", "", true},
        {"three letters", "Ano", true},
        {"random", randomBytes(100, 7), true},
        {"random, the whole piece", randomBytes(piece, 8), true},
        {"repeated", QByteArray("Zaruka=12\r\n").repeated(300), false},
        {"random, in pieces", randomBytes(3 * piece, 9), false},
    };
    QList<QByteArray> contents;
    for (const Case& c : cases)
        contents.append(c.content);
    const QStringList paths = store(contents);
    DeflatePool pool(paths, 2, {piece, qint64(1) << 20});
    for (qsizetype i = 0; i < contents.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Taken taken = take(pool, i);
        EXPECT_EQ(taken.stored, c.stored);
        EXPECT_EQ(bytesOf(taken), c.content);
        if (c.stored) {
            EXPECT_EQ(taken.data, c.content);
        } else if (taken.pieces == 1) {
            EXPECT_LT(taken.data.size(), c.content.size());
        }
        pool.release(i);
    }
}

} // namespace
