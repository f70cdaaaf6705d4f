#include "core/zip/DeflatePool.h"

#include "common/FileNameCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <zlib.h>

namespace {

// How many files may be read ahead of the one being written.
constexpr qsizetype kWindow = 1024;
// How many files a thread takes at once: the files of a batch cost the
// writer no lock, and the threads one for all of them.
constexpr qsizetype kBatch = 64;
constexpr qsizetype kDictionary = 32 * 1024;

DeflatePool::Limits& limitsNow() {
    static DeflatePool::Limits limits;
    return limits;
}

// Room for the deflated form of length bytes, a sync flush's marker included.
qint64 roomFor(qint64 length) {
    return qint64(deflateBound(nullptr, uLong(length))) + 64;
}

// The most bytes whose deflated form has room in room.
qint64 inputFor(qint64 room) {
    qint64 length = std::max<qint64>(0, (room - 77) * 64 / 73);
    while (length > 0 && roomFor(length) > room)
        length -= length / 64 + 1;
    return length;
}

// Reads up to length bytes; fewer only at the end of the file. A regular
// file read as far as it was long when opened (end, or -1) is at its end:
// had it grown before the read, the read would have gone on.
qint64 readUpTo(int fd, char* into, qint64 length, int& error, qint64 end = -1) {
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = ::read(fd, into + done, size_t(length - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            return -1;
        }
        if (got == 0)
            break;
        done += got;
        if (done == end)
            break;
    }
    return done;
}

} // namespace

// One thread's compressors and buffers.
struct DeflatePool::Worker {
    // Level 9 with the most memory, as the archives are deflated. Resetting
    // it clears its hash table of 128 KiB, which costs more than deflating
    // a small file: files of up to kSmall bytes go through a compressor
    // with a table of 8 KiB, which deflates them to the same bytes. Its
    // hash chains hold fewer than the 1,024 positions level 9 searches at
    // least, so they meet the same matches; its buffer of 2,048 symbols
    // ends no block early.
    static constexpr qint64 kSmall = 1024;
    static constexpr int kSmallMemLevel = 5;
    z_stream large{};
    z_stream small{};
    QByteArray buffer;  // the dictionary, a piece, and one byte to tell whether a file goes on
    QByteArray scratch; // the files of a round, deflated one after the other
    ~Worker() {
        deflateEnd(&large);
        deflateEnd(&small);
    }
    bool init() {
        return deflateInit2(&large, 9, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) == Z_OK &&
               deflateInit2(&small, 9, Z_DEFLATED, -MAX_WBITS, kSmallMemLevel, Z_DEFAULT_STRATEGY) == Z_OK;
    }

    // Deflates length bytes at data into into from at on, primed with the
    // dictionary bytes before data; into grows when it has no room left.
    // False when the compressor fails.
    bool deflate(const char* data, qint64 length, qsizetype dictionary, bool last, QByteArray& into,
                 qsizetype at, qsizetype& written) {
        z_stream& stream = last && dictionary == 0 && length <= kSmall ? small : large;
        deflateReset(&stream);
        if (dictionary > 0)
            deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(data - dictionary),
                                 uInt(dictionary));
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        stream.avail_in = uInt(length);
        const int flush = last ? Z_FINISH : Z_SYNC_FLUSH;
        int result = Z_OK;
        for (;;) {
            stream.next_out = reinterpret_cast<Bytef*>(into.data()) + at + stream.total_out;
            stream.avail_out = uInt(into.size() - at - qsizetype(stream.total_out));
            result = ::deflate(&stream, flush);
            if (result == Z_STREAM_END || (flush == Z_SYNC_FLUSH && result == Z_OK && stream.avail_out > 0))
                break;
            if (result != Z_OK && result != Z_BUF_ERROR)
                break;
            // Never with the room deflateBound gives; grown all the same.
            into.resize(into.size() + 4096);
        }
        written = qsizetype(stream.total_out);
        return result == (last ? Z_STREAM_END : Z_OK);
    }
};

DeflatePool::Limits DeflatePool::defaultLimits() {
    return limitsNow();
}

void DeflatePool::setDefaultLimits(const Limits& limits) {
    limitsNow() = limits;
}

DeflatePool::DeflatePool(const QStringList& paths, int threads, const Limits& limits)
    : DeflatePool(
          paths.size(), [paths](qsizetype position) { return FileNameCodec::encode(paths.at(position)); },
          threads, limits) {}

DeflatePool::DeflatePool(qsizetype count, PathOf pathOf, int threads, const Limits& limits)
    : m_count(count), m_pathOf(std::move(pathOf)), m_limits{std::max<qsizetype>(1, limits.piece),
                                                            std::max<qint64>(1, limits.held)},
      m_pieceRoom(roomFor(m_limits.piece)), m_mostOpen(std::max(1, threads) + 2) {
    for (int i = 0; i < std::max(1, threads); ++i)
        m_threads.emplace_back([this] { work(); });
}

DeflatePool::~DeflatePool() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_room.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
    for (const std::unique_ptr<Unit>& unit : m_units) {
        if (unit->fd >= 0)
            ::close(unit->fd);
    }
}

qint64 DeflatePool::mostHeld() const {
    std::lock_guard lock(m_mutex);
    return m_mostHeld;
}

// Whether a thread may read into a piece's room for the files [first,
// end): while the pieces held leave room for one more, and always for the
// file the writer waits for when nothing of it is held, or nothing would
// move.
bool DeflatePool::mayClaim(qsizetype first, qsizetype end, bool anyHeld) const {
    return m_held == 0 || m_held + m_pieceRoom <= m_limits.held ||
           (m_waitingFor >= first && m_waitingFor < end && !anyHeld);
}

// The unit holding position, among those from m_released to m_next.
DeflatePool::Unit* DeflatePool::unitAt(qsizetype position) const {
    const auto after =
        std::upper_bound(m_units.begin(), m_units.end(), position,
                         [](qsizetype p, const std::unique_ptr<Unit>& unit) { return p < unit->first; });
    if (after == m_units.begin())
        return nullptr;
    Unit* unit = std::prev(after)->get();
    return position < unit->end ? unit : nullptr;
}

void DeflatePool::free(Held& held) {
    m_held -= held.room;
    held.room = 0;
    held.bytes = QByteArray();
    held.piece.data = {};
}

// Drops every unit at the front that the writer is done with and no
// thread still works on; the window moves on past them.
void DeflatePool::settle() {
    while (!m_units.empty()) {
        Unit& unit = *m_units.front();
        if (unit.state == Unit::State::Batch && !unit.done)
            break;
        if (unit.state == Unit::State::Unclaimed || unit.state == Unit::State::Claimed)
            break;
        if (unit.state == Unit::State::Stream) {
            if (!unit.streamReleased || unit.busy ||
                std::any_of(unit.held.begin(), unit.held.end(), [](const Held& held) { return !held.ready; }))
                break;
            for (Held& held : unit.held)
                free(held);
            if (unit.fd >= 0)
                ::close(unit.fd);
            m_open.erase(std::remove(m_open.begin(), m_open.end(), &unit), m_open.end());
        }
        m_units.pop_front();
    }
    m_released = m_units.empty() ? m_next : m_units.front()->first;
}

// After room was freed or the window moved on: whether idle threads have
// work again. They wait until half the window is free, or room for a piece.
bool DeflatePool::worthWaking() const {
    return m_idleWorkers > 0 && ((m_next - m_released <= kWindow / 2 && m_next < m_count) ||
                                 (m_heldFull && m_held + m_pieceRoom <= m_limits.held));
}

const DeflatePool::Piece& DeflatePool::next(qsizetype position) {
    // Data already handed on and freed cannot be had again.
    static const Piece gone{{}, 0, 0, true, 0, 0, 0, EINVAL};
    // The files of the batch being written come without a lock.
    if (Unit* unit = m_current; unit && position >= unit->first && position < unit->end) {
        quint8& handed = unit->handed[size_t(position - unit->first)];
        if (handed != 0)
            return gone; // nothing follows the last piece
        handed = 1;
        return unit->pieces[size_t(position - unit->first)];
    }
    std::unique_lock lock(m_mutex);
    bool told = false; // idle threads told of the file waited for
    for (;;) {
        m_waitingFor = -1;
        if (position < m_released || position >= m_released + kWindow || position >= m_count)
            return gone;
        Unit* unit = unitAt(position);
        bool nobodyReads = !unit || unit->state == Unit::State::Unclaimed;
        if (unit && unit->state == Unit::State::Batch) {
            m_current = unit;
            quint8& handed = unit->handed[size_t(position - unit->first)];
            if (handed != 0)
                return gone;
            handed = 1;
            return unit->pieces[size_t(position - unit->first)];
        }
        if (unit && unit->state == Unit::State::Stream) {
            if (unit->streamReleased)
                return gone;
            if (unit->frontTaken) {
                const bool wasLast = unit->held.front().piece.last;
                free(unit->held.front());
                unit->held.pop_front();
                unit->frontTaken = false;
                if (worthWaking()) {
                    lock.unlock();
                    m_room.notify_all();
                    lock.lock();
                }
                if (wasLast)
                    return gone;
                continue; // the lock was let go: look again
            }
            if (!unit->held.empty() && unit->held.front().ready) {
                unit->frontTaken = true;
                return unit->held.front().piece;
            }
            nobodyReads = unit->held.empty() && !unit->busy;
        }
        // Woken only by the file waited for: tiny files would otherwise
        // cost more in wake-ups than in deflating. Nobody reads it: an idle
        // thread may, beyond the bound.
        m_waitingFor = position;
        if (nobodyReads && m_idleWorkers > 0 && !told) {
            told = true;
            lock.unlock();
            m_room.notify_all();
            lock.lock();
            continue; // the lock was let go: look again
        }
        m_ready.wait(lock);
        told = false;
    }
}

void DeflatePool::release(qsizetype position) {
    if (Unit* unit = m_current; unit && position >= unit->first && position < unit->end) {
        releaseBatchFile(unit, position);
        return;
    }
    std::unique_lock lock(m_mutex);
    bool told = false;
    for (;;) {
        m_waitingFor = -1;
        if (position < m_released || position >= m_next)
            return; // released before, or never started
        Unit* unit = unitAt(position);
        if (unit->state == Unit::State::Batch) {
            lock.unlock();
            releaseBatchFile(unit, position);
            return;
        }
        if (unit->state == Unit::State::Stream) {
            releaseStream(*unit);
            const bool wake = worthWaking();
            lock.unlock();
            if (wake)
                m_room.notify_all();
            return;
        }
        // Its batch is being read: handed back once it is.
        m_waitingFor = position;
        if (unit->state == Unit::State::Unclaimed && m_idleWorkers > 0 && !told) {
            told = true;
            lock.unlock();
            m_room.notify_all();
            lock.lock();
            continue; // the lock was let go: look again
        }
        m_ready.wait(lock);
        told = false;
    }
}

// The writer's part, without the lock: the batch goes back once every file
// of it has.
void DeflatePool::releaseBatchFile(Unit* unit, qsizetype position) {
    quint8& handed = unit->handed[size_t(position - unit->first)];
    if (handed == 2)
        return;
    handed = 2;
    if (++unit->released < unit->end - unit->first)
        return;
    if (m_current == unit)
        m_current = nullptr;
    // Freed once the lock is let go.
    const QByteArray block = std::move(unit->block);
    const std::vector<Piece> pieces = std::move(unit->pieces);
    std::unique_lock lock(m_mutex);
    unit->done = true;
    m_held -= unit->room;
    unit->room = 0;
    settle();
    const bool wake = worthWaking();
    lock.unlock();
    if (wake)
        m_room.notify_all();
}

void DeflatePool::releaseStream(Unit& unit) {
    if (unit.streamReleased)
        return;
    unit.streamReleased = true;
    // Pieces still being deflated are freed once they are done.
    while (!unit.held.empty() && unit.held.front().ready) {
        free(unit.held.front());
        unit.held.pop_front();
    }
    unit.frontTaken = false;
    if (!unit.busy && unit.fd >= 0) {
        ::close(unit.fd);
        unit.fd = -1;
    }
    if (!unit.busy && !unit.ended) {
        unit.ended = true;
        m_open.erase(std::remove(m_open.begin(), m_open.end(), &unit), m_open.end());
    }
    settle();
}

// Under the lock: the work a thread takes next, the oldest first, so the
// writer's file is: a stream's next piece, files handed back, new files.
// The unit chosen is marked taken and a piece's room counted for it.
DeflatePool::Unit* DeflatePool::choose() {
    m_heldFull = false;
    Unit* stream = nullptr;
    for (Unit* open : m_open) {
        if (open->busy || open->ended || open->streamReleased)
            continue;
        if (mayClaim(open->first, open->end, !open->held.empty())) {
            stream = open;
            break;
        }
        m_heldFull = true;
    }
    // Files may start a stream: no more than a few at once, but always the
    // one the writer waits for.
    const bool mayOpen = qsizetype(m_open.size()) < m_mostOpen;
    const auto waitedFor = [this](qsizetype first, qsizetype end) {
        return m_waitingFor >= first && m_waitingFor < end;
    };
    Unit* files = nullptr;
    if (m_unclaimed > 0) {
        for (const std::unique_ptr<Unit>& unit : m_units) {
            if (stream && unit->first > stream->first)
                break;
            if (unit->state != Unit::State::Unclaimed)
                continue;
            if ((mayOpen || waitedFor(unit->first, unit->end)) && mayClaim(unit->first, unit->end, false))
                files = unit.get();
            else
                m_heldFull = true;
            break;
        }
    }
    if (!stream && !files && m_next < m_count && m_next < m_released + kWindow) {
        const qsizetype end = std::min({m_next + kBatch, m_count, m_released + kWindow});
        if ((mayOpen || waitedFor(m_next, end)) && mayClaim(m_next, end, false)) {
            m_units.push_back(std::make_unique<Unit>());
            files = m_units.back().get();
            files->first = m_next;
            files->end = end;
            ++m_unclaimed;
            m_next = end;
        } else {
            m_heldFull = true;
        }
    }
    if (files) {
        files->state = Unit::State::Claimed;
        --m_unclaimed;
    } else if (stream) {
        stream->busy = true;
    } else {
        return nullptr;
    }
    m_held += m_pieceRoom;
    m_mostHeld = std::max(m_mostHeld, m_held);
    return files ? files : stream;
}

void DeflatePool::work() {
    Worker worker;
    if (!worker.init())
        return;
    worker.buffer = QByteArray(kDictionary + m_limits.piece + 1, Qt::Uninitialized);
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        Unit* unit = choose();
        if (!unit) {
            ++m_idleWorkers;
            m_room.wait(lock);
            --m_idleWorkers;
        } else if (unit->state == Unit::State::Stream) {
            readPiece(worker, *unit, lock);
        } else {
            readRound(worker, *unit, lock);
        }
    }
}

// The next piece of a stream, read front to back by one thread at a time;
// called and returning with the lock held.
void DeflatePool::readPiece(Worker& worker, Unit& unit, std::unique_lock<std::mutex>& lock) {
    const qsizetype pieceSize = m_limits.piece;
    const qsizetype dictionaryLength = unit.dictionary.size();
    memcpy(worker.buffer.data(), unit.dictionary.constData(), size_t(dictionaryLength));
    char* data = worker.buffer.data() + dictionaryLength;
    const int fd = unit.fd;
    const qint64 offset = unit.offset;
    const int carried = unit.carried;
    Piece piece;
    piece.fileSize = unit.fileSize;
    piece.modified = unit.modified;
    piece.mode = unit.mode;
    lock.unlock();

    qint64 length = 0;
    if (carried >= 0)
        data[length++] = char(carried);
    const qint64 got = readUpTo(fd, data + length, pieceSize - length, piece.error);
    length += std::max<qint64>(got, 0);
    piece.last = got < 0 || length < pieceSize;
    int carry = -1;
    if (piece.error == 0 && !piece.last && offset + length >= piece.fileSize) {
        // As long as the file was: its end, unless it grew meanwhile.
        const qint64 more = readUpTo(fd, data + length, 1, piece.error);
        if (more == 1)
            carry = uchar(data[length]);
        piece.last = more != 1;
    }
    if (piece.error != 0) {
        piece.last = true;
        length = 0;
    }
    piece.size = length;

    lock.lock();
    unit.offset = offset + length;
    unit.carried = carry;
    if (!piece.last) {
        const qsizetype keep = std::min<qsizetype>(kDictionary, dictionaryLength + length);
        unit.dictionary = QByteArray(data + length - keep, keep);
    }
    unit.held.push_back({});
    Held& held = unit.held.back();
    held.room = piece.error != 0 ? 0 : piece.last ? roomFor(length) : m_pieceRoom;
    m_held -= m_pieceRoom - held.room;
    unit.busy = false;
    const bool wereMostOpen = qsizetype(m_open.size()) >= m_mostOpen;
    if (piece.last) {
        ::close(fd);
        unit.fd = -1;
        unit.ended = true;
        unit.dictionary = QByteArray();
        m_open.erase(std::remove(m_open.begin(), m_open.end(), &unit), m_open.end());
    }
    const bool released = unit.streamReleased;
    // The file's next piece, or other files, can be read meanwhile.
    const bool more = m_idleWorkers > 0 && (!piece.last || wereMostOpen);
    lock.unlock();
    if (more)
        m_room.notify_one();

    QByteArray bytes;
    if (piece.error == 0 && !released) {
        piece.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(data), size_t(length)));
        // Allocated at its size: resize() would round it up to a power of two.
        bytes = QByteArray(qsizetype(held.room), Qt::Uninitialized);
        qsizetype written = 0;
        if (!worker.deflate(data, length, dictionaryLength, piece.last, bytes, 0, written)) {
            piece.error = ENOMEM;
            piece.last = true;
        }
        bytes.resize(written);
    }

    lock.lock();
    m_held += qint64(bytes.capacity()) - held.room;
    held.room = qint64(bytes.capacity());
    m_mostHeld = std::max(m_mostHeld, m_held);
    held.bytes = std::move(bytes);
    held.piece = piece;
    held.piece.data = QByteArrayView(held.bytes);
    held.ready = true;
    if (unit.streamReleased) {
        while (!unit.held.empty() && unit.held.front().ready) {
            free(unit.held.front());
            unit.held.pop_front();
        }
        settle(); // may drop the unit
        return;
    }
    if (m_waitingFor == unit.first && !unit.held.empty() && unit.held.front().ready) {
        lock.unlock();
        m_ready.notify_one();
        lock.lock();
    }
}

// The files of a claimed unit, from its first on: as many as fit in one
// piece's room, each read to its end and deflated whole, handed on together
// as a batch. A file that goes on past the room left ends the round as a
// stream, its first piece read; files not reached are handed back to be
// taken again. Called and returning with the lock held.
void DeflatePool::readRound(Worker& worker, Unit& unit, std::unique_lock<std::mutex>& lock) {
    const qsizetype first = unit.first;
    const qsizetype end = unit.end;
    lock.unlock();

    struct Read {
        Piece piece;
        qint64 at = 0; // in the buffer
        qsizetype deflatedAt = 0;
        qsizetype deflated = 0;
    };
    std::vector<Read> reads;
    const qsizetype pieceSize = m_limits.piece;
    char* const data = worker.buffer.data() + kDictionary;
    qint64 used = 0;
    qint64 reserved = 0; // the rooms of the files read, within m_pieceRoom
    // The stream that ends the round, if one does.
    bool stream = false;
    int streamFd = -1;
    int carry = -1;
    qsizetype position = first;
    for (; position < end; ++position) {
        // The first file with data may fill the piece; later ones what is left.
        const qint64 allowed =
            reserved == 0 ? pieceSize : std::min(pieceSize - used, inputFor(m_pieceRoom - reserved));
        if (allowed <= 0)
            break;
        Read read;
        Piece& piece = read.piece;
        piece.last = true;
        const QByteArray path = m_pathOf(position);
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            piece.error = errno;
            if (fd >= 0)
                ::close(fd);
            reads.push_back(read);
            continue;
        }
        piece.fileSize = qint64(st.st_size);
        piece.modified = qint64(st.st_mtime);
        piece.mode = quint32(st.st_mode);
        const bool regular = S_ISREG(st.st_mode);
        if (reserved > 0 && regular && piece.fileSize >= allowed) {
            // Left for a round of its own.
            ::close(fd);
            break;
        }
        read.at = used;
        qint64 length = readUpTo(fd, data + used, allowed, piece.error,
                                 regular && piece.fileSize > 0 ? piece.fileSize : -1);
        bool whole = length >= 0 && length < allowed;
        if (length >= 0 && !whole && length >= piece.fileSize) {
            // As long as the file was: its end, unless it grew meanwhile.
            const qint64 more = readUpTo(fd, data + used + length, 1, piece.error);
            if (more == 1)
                carry = uchar(data[used + length]);
            whole = more == 0;
        }
        if (piece.error != 0) {
            ::close(fd);
            reads.push_back(read);
            continue;
        }
        piece.size = length;
        used += length;
        reserved += roomFor(length);
        if (!whole) {
            // Goes on: a stream, whose next pieces any thread may read.
            piece.last = false;
            stream = true;
            streamFd = fd;
            reads.push_back(read);
            ++position;
            break;
        }
        ::close(fd);
        reads.push_back(read);
    }

    // Deflated one after the other; each whole file ends its stream.
    if (worker.scratch.size() < m_pieceRoom)
        worker.scratch = QByteArray(m_pieceRoom, Qt::Uninitialized);
    qsizetype deflated = 0;
    QByteArray streamBytes;
    for (size_t i = 0; i < reads.size(); ++i) {
        Read& read = reads[i];
        Piece& piece = read.piece;
        if (piece.error != 0)
            continue;
        piece.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(data + read.at), size_t(piece.size)));
        if (stream && i + 1 == reads.size()) {
            streamBytes = QByteArray(qsizetype(roomFor(piece.size)), Qt::Uninitialized);
            qsizetype written = 0;
            if (!worker.deflate(data + read.at, piece.size, 0, false, streamBytes, 0, written)) {
                piece.error = ENOMEM;
                piece.last = true;
            }
            streamBytes.resize(written);
            continue;
        }
        read.deflatedAt = deflated;
        if (!worker.deflate(data + read.at, piece.size, 0, true, worker.scratch, deflated, read.deflated))
            piece.error = ENOMEM;
        if (piece.error == 0 && read.deflated >= piece.size) {
            // Kept as it is, in the room its deflated form took.
            memcpy(worker.scratch.data() + deflated, data + read.at, size_t(piece.size));
            read.deflated = qsizetype(piece.size);
            piece.stored = true;
        }
        deflated += read.deflated;
    }
    // One block for the batch, at its size.
    QByteArray block(worker.scratch.constData(), deflated);
    const qsizetype batchEnd = first + qsizetype(reads.size()) - (stream ? 1 : 0);
    std::vector<Piece> pieces;
    pieces.reserve(size_t(batchEnd - first));
    for (qsizetype i = 0; i < batchEnd - first; ++i) {
        Read& read = reads[size_t(i)];
        read.piece.data = QByteArrayView(block.constData() + read.deflatedAt, read.deflated);
        pieces.push_back(read.piece);
    }

    lock.lock();
    // In place of the unit claimed: the batch, the stream, the files left.
    std::vector<std::unique_ptr<Unit>> after;
    Unit* next = &unit;
    const auto another = [&]() -> Unit* {
        if (!next) {
            after.push_back(std::make_unique<Unit>());
            return after.back().get();
        }
        return std::exchange(next, nullptr);
    };
    qint64 room = 0;
    if (batchEnd > first) {
        Unit& batch = *another();
        batch.state = Unit::State::Batch;
        batch.first = first;
        batch.end = batchEnd;
        batch.block = std::move(block);
        batch.pieces = std::move(pieces);
        batch.handed.assign(size_t(batchEnd - first), 0);
        batch.room = batch.block.capacity();
        room += batch.room;
    }
    if (stream) {
        Unit& streamUnit = *another();
        const Read& read = reads.back();
        streamUnit.state = Unit::State::Stream;
        streamUnit.first = batchEnd;
        streamUnit.end = batchEnd + 1;
        streamUnit.fileSize = read.piece.fileSize;
        streamUnit.modified = read.piece.modified;
        streamUnit.mode = read.piece.mode;
        if (read.piece.error != 0) {
            ::close(streamFd);
            streamUnit.ended = true;
        } else {
            streamUnit.fd = streamFd;
            streamUnit.offset = read.piece.size;
            streamUnit.carried = carry;
            const qsizetype keep = std::min<qsizetype>(kDictionary, read.piece.size);
            streamUnit.dictionary = QByteArray(data + read.at + read.piece.size - keep, keep);
        }
        streamUnit.held.push_back({});
        Held& held = streamUnit.held.back();
        held.bytes = std::move(streamBytes);
        held.room = held.bytes.capacity();
        held.piece = read.piece;
        held.piece.data = QByteArrayView(held.bytes);
        held.ready = true;
        room += held.room;
        if (!streamUnit.ended) {
            const auto later = std::find_if(m_open.begin(), m_open.end(),
                                            [&](const Unit* open) { return open->first > streamUnit.first; });
            m_open.insert(later, &streamUnit);
        }
    }
    if (position < end) {
        Unit& left = *another();
        left.state = Unit::State::Unclaimed;
        left.first = position;
        left.end = end;
        ++m_unclaimed;
    }
    if (!after.empty()) {
        const auto place =
            std::upper_bound(m_units.begin(), m_units.end(), first,
                             [](qsizetype p, const std::unique_ptr<Unit>& each) { return p < each->first; });
        m_units.insert(place, std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    }
    m_held += room - m_pieceRoom;
    m_mostHeld = std::max(m_mostHeld, m_held);
    const bool waited = m_waitingFor >= first && m_waitingFor < (stream ? batchEnd + 1 : batchEnd);
    // Files handed back or a stream begun are work for an idle thread.
    const bool more = m_idleWorkers > 0 && (stream || position < end);
    if (waited || more) {
        lock.unlock();
        if (waited)
            m_ready.notify_one();
        if (more)
            m_room.notify_one();
        lock.lock();
    }
}
