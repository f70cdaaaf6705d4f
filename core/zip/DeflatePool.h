#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Reads and deflates files (raw deflate, level 9, as the archives store
// them) on several threads, ahead of the one being written.
//
// Small files go in batches: a thread takes a run of files at once, reads
// as many of them as fit in one piece and deflates each whole, and hands
// them all on together; the writer takes the files of a batch without a
// lock of their own and hands the batch back once it is done with all of
// them. A file larger than a piece is cut into pieces deflated on their
// own, each primed with the 32 KiB read before it and ended with a sync
// flush, so the pieces of a file joined in order are one deflate stream,
// and one large file keeps every thread busy.
//
// What waits for the writer is bounded in bytes and in files, so memory
// depends neither on any file's size nor on their number. A file is read
// front to back to its end as it is then, and is open only while it is
// read. next() and release() are called from one thread, the writer's.
class DeflatePool {
public:
    struct Piece {
        QByteArrayView data; // this piece's part of the file's deflate stream
        quint32 crc = 0;     // of the file's bytes in this piece
        qint64 size = 0;     // the file's bytes in this piece
        bool last = false;   // the stream ends with this piece
        qint64 fileSize = 0; // as the file was opened
        qint64 modified = 0; // seconds since the epoch
        quint32 mode = 0;    // st_mode of the file read
        int error = 0;       // errno of a failed open or read; then last
        // A whole file that deflating did not make smaller: data holds its
        // bytes as they are.
        bool stored = false;
    };
    struct Limits {
        qsizetype piece = qsizetype(1) << 20;
        // Deflated pieces held at once, counted by the room each takes; one
        // piece more where the writer waits for it.
        qint64 held = qint64(32) << 20;
    };

    // The file at a position, as a local path (called on the pool's threads).
    using PathOf = std::function<QByteArray(qsizetype position)>;
    DeflatePool(qsizetype count, PathOf pathOf, int threads, const Limits& limits = defaultLimits());
    DeflatePool(const QStringList& paths, int threads, const Limits& limits = defaultLimits());
    ~DeflatePool();
    DeflatePool(const DeflatePool&) = delete;
    DeflatePool& operator=(const DeflatePool&) = delete;

    // The next piece of the file at position, once ready; valid until the
    // next call for that file or its release(). Files are taken in order.
    // A first piece that is also the last holds the whole file.
    const Piece& next(qsizetype position);
    // Done with the file, whether or not every piece was taken.
    void release(qsizetype position);

    // The limits pools take unless told otherwise (tests cut files into
    // small pieces); default-constructed Limits restore the usual ones.
    static Limits defaultLimits();
    static void setDefaultLimits(const Limits& limits);
    // The most bytes held at once so far, in the measure Limits::held bounds.
    qint64 mostHeld() const;

private:
    struct Held {
        QByteArray bytes; // the data a piece's view shows
        Piece piece;
        qint64 room = 0; // counted against Limits::held
        bool ready = false;
    };
    // Consecutive files in one of four states: waiting for a thread to take
    // them (Unclaimed), being read by one (Claimed), deflated whole and
    // handed on together (Batch), or one file read piece by piece (Stream).
    struct Unit {
        enum class State { Unclaimed, Claimed, Batch, Stream };
        State state = State::Unclaimed;
        qsizetype first = 0;
        qsizetype end = 0; // past the last file
        // A batch: every file's piece, their data one after the other in block.
        QByteArray block;
        std::vector<Piece> pieces;
        qint64 room = 0; // counted against Limits::held
        // The writer's alone once the batch is handed on: per file 0, taken
        // or released, and how many are released.
        std::vector<quint8> handed;
        qsizetype released = 0;
        bool done = false; // every file released
        // A stream: its pieces read, in order; the front is the writer's next.
        std::deque<Held> held;
        bool frontTaken = false;
        bool busy = false; // a thread reads its next piece
        bool ended = false;
        bool streamReleased = false;
        int fd = -1;
        qint64 offset = 0;
        int carried = -1; // a byte read past the expected end
        qint64 fileSize = 0;
        qint64 modified = 0;
        quint32 mode = 0;
        QByteArray dictionary; // the last 32 KiB read
    };
    // One thread's compressor and buffers.
    struct Worker;

    bool mayClaim(qsizetype first, qsizetype end, bool anyHeld) const;
    Unit* unitAt(qsizetype position) const;
    Unit* choose();
    bool worthWaking() const;
    void releaseBatchFile(Unit* unit, qsizetype position);
    void releaseStream(Unit& unit);
    void free(Held& held);
    void settle();
    void work();
    void readPiece(Worker& worker, Unit& unit, std::unique_lock<std::mutex>& lock);
    void readRound(Worker& worker, Unit& unit, std::unique_lock<std::mutex>& lock);

    const qsizetype m_count;
    const PathOf m_pathOf;
    const Limits m_limits;
    const qint64 m_pieceRoom;
    const qsizetype m_mostOpen;
    std::vector<std::thread> m_threads;
    mutable std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    // Every file from m_released to m_next, in order.
    std::deque<std::unique_ptr<Unit>> m_units;
    std::vector<Unit*> m_open;   // streams not read to their end, oldest first
    qsizetype m_unclaimed = 0;   // units handed back to be taken again
    qsizetype m_next = 0;        // next file to take
    qsizetype m_released = 0;    // every file before it is written
    qsizetype m_waitingFor = -1; // the file the writer waits for
    qint64 m_held = 0;
    qint64 m_mostHeld = 0;
    bool m_heldFull = false; // a thread waits for room
    int m_idleWorkers = 0;
    bool m_stop = false;
    // The writer's: the batch it takes files from.
    Unit* m_current = nullptr;
};
