#include "core/DeflatePool.h"

#include "common/BoundedFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// How many files may be deflated ahead of the one being written.
constexpr qsizetype kWindow = 256;
constexpr qsizetype kChunk = qsizetype(1) << 30;

bool readWhole(const QByteArray& path, QByteArray& into, DeflatePool::Item& item) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        item.error = errno;
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        item.error = errno;
        ::close(fd);
        return false;
    }
    item.modified = qint64(st.st_mtime);
    item.mode = quint32(st.st_mode);
    const bool read = BoundedFile::readToEnd(fd, into, qint64(st.st_size), item.error);
    ::close(fd);
    return read;
}

} // namespace

DeflatePool::DeflatePool(const QStringList& paths, int threads)
    : DeflatePool(
          paths.size(), [paths](qsizetype position) { return QFile::encodeName(paths.at(position)); },
          threads) {}

DeflatePool::DeflatePool(qsizetype count, PathOf pathOf, int threads)
    : m_count(count), m_pathOf(std::move(pathOf)), m_slots(size_t(kWindow)) {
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
}

const DeflatePool::Item& DeflatePool::wait(qsizetype position) {
    std::unique_lock lock(m_mutex);
    // Data already handed on and freed cannot be had again.
    static const Item gone{{}, 0, 0, 0, 0, EINVAL};
    if (position < m_released)
        return gone;
    Slot& slot = m_slots[size_t(position % kWindow)];
    if (!slot.ready) {
        // Woken only by the file waited for: tiny files would otherwise
        // cost more in wake-ups than in deflating.
        m_waitingFor = position;
        m_ready.wait(lock, [&] { return slot.ready; });
        m_waitingFor = -1;
    }
    return slot.item;
}

void DeflatePool::release(qsizetype position) {
    Item gone;
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        if (position < m_released)
            return; // released before
        Slot& slot = m_slots[size_t(position % kWindow)];
        slot.released = true;
        std::swap(gone, slot.item); // freed outside the lock
        // The window moves on over every file handed on, in whatever order.
        for (;;) {
            Slot& first = m_slots[size_t(m_released % kWindow)];
            if (!first.released)
                break;
            first.released = false;
            first.ready = false;
            ++m_released;
        }
        // Workers wait until half the window is free, then fill it in one
        // go: waking them for every file costs more than deflating it.
        wake = m_idleWorkers > 0 && m_next - m_released <= kWindow / 2;
    }
    if (wake)
        m_room.notify_all();
}

void DeflatePool::work() {
    // One compressor per thread, reset between files.
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) != Z_OK)
        return;
    QByteArray input;
    for (;;) {
        qsizetype position;
        {
            std::unique_lock lock(m_mutex);
            ++m_idleWorkers;
            if (!(m_next < m_released + kWindow))
                m_room.wait(
                    lock, [&] { return m_stop || m_next >= m_count || m_next <= m_released + kWindow / 2; });
            --m_idleWorkers;
            if (m_stop || m_next >= m_count)
                break;
            position = m_next++;
        }
        Item item;
        if (readWhole(m_pathOf(position), input, item)) {
            item.size = input.size();
            item.crc =
                quint32(crc32_z(0, reinterpret_cast<const Bytef*>(input.constData()), size_t(input.size())));
            deflateReset(&stream);
            item.data.resize(
                qsizetype(deflateBound(&stream, uLong(std::min<qsizetype>(input.size(), kChunk)))));
            stream.next_in = reinterpret_cast<Bytef*>(input.data());
            qsizetype left = input.size();
            int result = Z_OK;
            // zlib counts in 32 bits: large files go in parts.
            while (result == Z_OK) {
                if (stream.avail_in == 0 && left > 0) {
                    stream.avail_in = uInt(std::min(left, kChunk));
                    left -= stream.avail_in;
                }
                if (qsizetype(stream.total_out) == item.data.size())
                    item.data.resize(item.data.size() + std::min(item.data.size(), kChunk) + 64);
                stream.next_out = reinterpret_cast<Bytef*>(item.data.data()) + stream.total_out;
                stream.avail_out = uInt(std::min(item.data.size() - qsizetype(stream.total_out), kChunk));
                result = deflate(&stream, left > 0 ? Z_NO_FLUSH : Z_FINISH);
                if (result == Z_BUF_ERROR)
                    result = Z_OK; // no progress possible until there is more room
            }
            if (result != Z_STREAM_END)
                item.error = ENOMEM;
            item.data.resize(qsizetype(stream.total_out));
        }
        bool wake;
        {
            std::lock_guard lock(m_mutex);
            Slot& slot = m_slots[size_t(position % kWindow)];
            slot.item = std::move(item);
            slot.ready = true;
            wake = m_waitingFor == position;
        }
        if (wake)
            m_ready.notify_one();
    }
    deflateEnd(&stream);
}
