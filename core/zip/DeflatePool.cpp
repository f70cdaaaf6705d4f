#include "core/zip/DeflatePool.h"

#include "common/FileNameCodec.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// How many files may be read ahead of the one being written.
constexpr qsizetype kWindow = 256;
constexpr qsizetype kDictionary = 32 * 1024;
// Waking the threads for every small file costs more than deflating it.
constexpr qint64 kWorthWaking = 64 * 1024;

DeflatePool::Limits& limitsNow() {
    static DeflatePool::Limits limits;
    return limits;
}

// Room for the deflated form of length bytes, a sync flush's marker included.
qint64 roomFor(qint64 length) {
    return qint64(deflateBound(nullptr, uLong(length))) + 64;
}

// Reads up to length bytes; fewer only at the end of the file.
qint64 readUpTo(int fd, char* into, qint64 length, int& error) {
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
    }
    return done;
}

} // namespace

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
      m_pieceRoom(roomFor(m_limits.piece)), m_mostOpen(std::max(1, threads) + 2), m_slots(size_t(kWindow)) {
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
    for (Slot& slot : m_slots) {
        if (slot.fd >= 0)
            ::close(slot.fd);
    }
}

qint64 DeflatePool::mostHeld() const {
    std::lock_guard lock(m_mutex);
    return m_mostHeld;
}

// Whether a thread may read the next piece of the file at position: while
// the pieces held leave room for one more, and always for the piece the
// writer waits for, or nothing would move.
bool DeflatePool::mayClaim(qsizetype position, const Slot& slot) const {
    return m_held == 0 || m_held + m_pieceRoom <= m_limits.held ||
           (position == m_waitingFor && slot.pieces.empty());
}

void DeflatePool::free(Held& held) {
    m_held -= held.room;
    held.room = 0;
    held.piece.data = QByteArray();
}

// Moves the window on over every file handed back whose pieces are no
// longer being read or deflated; its slot is then free for a later file.
void DeflatePool::settle() {
    for (;;) {
        Slot& slot = slotAt(m_released);
        if (m_released >= m_next || !slot.released || slot.busy)
            break;
        const bool deflating =
            std::any_of(slot.pieces.begin(), slot.pieces.end(), [](const Held& held) { return !held.ready; });
        if (deflating)
            break;
        for (Held& held : slot.pieces)
            free(held);
        if (slot.fd >= 0)
            ::close(slot.fd);
        m_open.erase(std::remove(m_open.begin(), m_open.end(), m_released), m_open.end());
        slot = Slot();
        ++m_released;
    }
}

const DeflatePool::Piece& DeflatePool::next(qsizetype position) {
    std::unique_lock lock(m_mutex);
    // Data already handed on and freed cannot be had again.
    static const Piece gone{{}, 0, 0, true, 0, 0, 0, EINVAL};
    if (position < m_released || position >= m_released + kWindow || position >= m_count)
        return gone;
    Slot& slot = slotAt(position);
    if (slot.released)
        return gone;
    bool wake = false;
    if (slot.frontTaken) {
        const bool wasLast = slot.pieces.front().piece.last;
        wake = slot.pieces.front().room >= kWorthWaking || m_heldFull;
        free(slot.pieces.front());
        slot.pieces.pop_front();
        slot.frontTaken = false;
        if (wasLast)
            return gone; // nothing follows the last piece
    }
    if (slot.pieces.empty() || !slot.pieces.front().ready) {
        // Woken only by the file waited for: tiny files would otherwise
        // cost more in wake-ups than in deflating.
        m_waitingFor = position;
        // Nobody reads the piece waited for: an idle thread may, beyond the bound.
        if (m_idleWorkers > 0 && slot.pieces.empty() && !slot.busy) {
            lock.unlock();
            m_room.notify_all();
            lock.lock();
        }
        m_ready.wait(lock, [&] { return !slot.pieces.empty() && slot.pieces.front().ready; });
        m_waitingFor = -1;
    } else if (wake && m_idleWorkers > 0) {
        lock.unlock();
        m_room.notify_all();
        lock.lock();
    }
    slot.frontTaken = true;
    return slot.pieces.front().piece;
}

void DeflatePool::release(qsizetype position) {
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        if (position < m_released || position >= m_next)
            return; // released before, or never started
        Slot& slot = slotAt(position);
        if (slot.released)
            return;
        slot.released = true;
        // Pieces still being deflated are freed once they are done.
        while (!slot.pieces.empty() && slot.pieces.front().ready) {
            free(slot.pieces.front());
            slot.pieces.pop_front();
        }
        slot.frontTaken = false;
        if (!slot.busy && slot.fd >= 0) {
            ::close(slot.fd);
            slot.fd = -1;
        }
        if (!slot.busy && !slot.ended) {
            slot.ended = true;
            m_open.erase(std::remove(m_open.begin(), m_open.end(), position), m_open.end());
        }
        settle();
        // Threads wait until half the window is free, or room for a piece.
        wake = m_idleWorkers > 0 && ((m_next - m_released <= kWindow / 2 && m_next < m_count) ||
                                     (m_heldFull && m_held + m_pieceRoom <= m_limits.held));
    }
    if (wake)
        m_room.notify_all();
}

void DeflatePool::work() {
    // One compressor and one buffer per thread: the dictionary, a piece,
    // and one byte to tell whether the file goes on.
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    const qsizetype pieceSize = m_limits.piece;
    QByteArray buffer(kDictionary + pieceSize + 1, Qt::Uninitialized);
    std::unique_lock lock(m_mutex);
    for (;;) {
        if (m_stop)
            break;
        // The oldest file being read comes first, so the writer's file is.
        qsizetype position = -1;
        m_heldFull = false;
        for (const qsizetype open : m_open) {
            const Slot& slot = slotAt(open);
            if (slot.busy || slot.ended || slot.released)
                continue;
            if (mayClaim(open, slot)) {
                position = open;
                break;
            }
            m_heldFull = true;
        }
        if (position < 0 && m_next < m_count && m_next < m_released + kWindow &&
            qsizetype(m_open.size()) < m_mostOpen) {
            if (mayClaim(m_next, slotAt(m_next))) {
                position = m_next++;
                Slot& slot = slotAt(position);
                slot.started = true;
                m_open.push_back(position);
            } else {
                m_heldFull = true;
            }
        }
        if (position < 0) {
            ++m_idleWorkers;
            m_room.wait(lock);
            --m_idleWorkers;
            continue;
        }

        Slot& slot = slotAt(position);
        slot.busy = true;
        m_held += m_pieceRoom;
        m_mostHeld = std::max(m_mostHeld, m_held);
        const bool first = slot.fd < 0 && slot.offset == 0;
        const qsizetype dictionaryLength = slot.dictionary.size();
        memcpy(buffer.data(), slot.dictionary.constData(), size_t(dictionaryLength));
        char* data = buffer.data() + dictionaryLength;
        int fd = slot.fd;
        qint64 offset = slot.offset;
        const int carried = slot.carried;
        Piece piece;
        piece.fileSize = slot.fileSize;
        piece.modified = slot.modified;
        piece.mode = slot.mode;
        lock.unlock();

        // Reading: one thread at a time per file, front to back.
        if (first) {
            const QByteArray path = m_pathOf(position);
            fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
            struct stat st;
            if (fd < 0) {
                piece.error = errno;
            } else if (::fstat(fd, &st) != 0) {
                piece.error = errno;
            } else {
                piece.fileSize = qint64(st.st_size);
                piece.modified = qint64(st.st_mtime);
                piece.mode = quint32(st.st_mode);
            }
        }
        qint64 length = 0;
        if (piece.error == 0) {
            if (carried >= 0)
                data[length++] = char(carried);
            const qint64 got = readUpTo(fd, data + length, pieceSize - length, piece.error);
            length += std::max<qint64>(got, 0);
            piece.last = got < 0 || length < pieceSize;
        }
        int carry = -1;
        if (piece.error == 0 && !piece.last && offset + length >= piece.fileSize) {
            // As long as the file was: its end, unless it grew meanwhile.
            const qint64 got = readUpTo(fd, data + length, 1, piece.error);
            if (got == 1)
                carry = uchar(data[length]);
            piece.last = got != 1;
        }
        if (piece.error != 0) {
            piece.last = true;
            length = 0;
        }
        piece.size = length;

        lock.lock();
        slot.fileSize = piece.fileSize;
        slot.modified = piece.modified;
        slot.mode = piece.mode;
        slot.offset = offset + length;
        slot.carried = carry;
        if (!piece.last) {
            const qsizetype keep = std::min<qsizetype>(kDictionary, dictionaryLength + length);
            slot.dictionary = QByteArray(data + length - keep, keep);
        }
        slot.pieces.push_back({});
        Held& held = slot.pieces.back();
        held.room = piece.last && piece.error == 0 ? roomFor(length) : m_pieceRoom;
        if (piece.error != 0)
            held.room = 0;
        m_held -= m_pieceRoom - held.room;
        slot.busy = false;
        if (piece.last) {
            if (fd >= 0)
                ::close(fd);
            slot.fd = -1;
            slot.ended = true;
            slot.dictionary = QByteArray();
            m_open.erase(std::remove(m_open.begin(), m_open.end(), position), m_open.end());
        } else {
            slot.fd = fd;
        }
        const bool released = slot.released;
        // The file's next piece, or another file, can be read meanwhile.
        const bool more =
            m_idleWorkers > 0 && (!piece.last || (m_next < m_count && m_next < m_released + kWindow &&
                                                  qsizetype(m_open.size()) + 1 == m_mostOpen));
        lock.unlock();
        if (more)
            m_room.notify_one();

        if (piece.error == 0 && !released) {
            piece.crc = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(data), size_t(length)));
            deflateReset(&stream);
            if (dictionaryLength > 0)
                deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(buffer.constData()),
                                     uInt(dictionaryLength));
            // Allocated at its size: resize() would round it up to a power of two.
            piece.data = QByteArray(qsizetype(held.room), Qt::Uninitialized);
            stream.next_in = reinterpret_cast<Bytef*>(data);
            stream.avail_in = uInt(length);
            const int flush = piece.last ? Z_FINISH : Z_SYNC_FLUSH;
            int result = Z_OK;
            for (;;) {
                stream.next_out = reinterpret_cast<Bytef*>(piece.data.data()) + stream.total_out;
                stream.avail_out = uInt(piece.data.size() - qsizetype(stream.total_out));
                result = deflate(&stream, flush);
                if (result == Z_STREAM_END ||
                    (flush == Z_SYNC_FLUSH && result == Z_OK && stream.avail_out > 0))
                    break;
                if (result != Z_OK && result != Z_BUF_ERROR)
                    break;
                // Never with the room deflateBound gives; grown all the same.
                piece.data.resize(piece.data.size() + 4096);
            }
            if (result != (piece.last ? Z_STREAM_END : Z_OK))
                piece.error = ENOMEM;
            piece.data.resize(qsizetype(stream.total_out));
            if (piece.error != 0)
                piece.last = true;
        }

        lock.lock();
        m_held += qint64(piece.data.capacity()) - held.room;
        held.room = qint64(piece.data.capacity());
        m_mostHeld = std::max(m_mostHeld, m_held);
        held.piece = std::move(piece);
        held.ready = true;
        if (slot.released) {
            while (!slot.pieces.empty() && slot.pieces.front().ready) {
                free(slot.pieces.front());
                slot.pieces.pop_front();
            }
            settle();
        }
        if (m_waitingFor == position && !slot.pieces.empty() && slot.pieces.front().ready) {
            lock.unlock();
            m_ready.notify_one();
            lock.lock();
        }
    }
    deflateEnd(&stream);
}
