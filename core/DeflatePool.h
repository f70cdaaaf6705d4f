#pragma once

#include <QByteArray>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Reads and deflates files (raw deflate, level 9, as the archives store
// them) on several threads, a bounded number of files ahead of the one
// being written, so memory does not grow with the number of files. Each
// file is open only while it is read.
class DeflatePool {
public:
    struct Item {
        QByteArray data; // raw deflate stream
        quint32 crc = 0;
        qint64 size = 0;
        qint64 modified = 0; // seconds since the epoch
        quint32 mode = 0;    // st_mode of the file read
        int error = 0;       // errno of a failed read
    };

    // The file at a position, as a local path (called on the pool's threads).
    using PathOf = std::function<QByteArray(qsizetype position)>;
    DeflatePool(qsizetype count, PathOf pathOf, int threads);
    DeflatePool(const QStringList& paths, int threads);
    ~DeflatePool();
    DeflatePool(const DeflatePool&) = delete;
    DeflatePool& operator=(const DeflatePool&) = delete;

    // The deflated file at position, once ready; valid until release().
    // Positions are taken in order.
    const Item& wait(qsizetype position);
    void release(qsizetype position);

private:
    struct Slot {
        Item item;
        bool ready = false;
        bool released = false;
    };
    void work();

    const qsizetype m_count;
    const PathOf m_pathOf;
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::condition_variable m_room;
    qsizetype m_next = 0;        // next file to deflate
    qsizetype m_released = 0;    // every file before it is written
    qsizetype m_waitingFor = -1; // the file the writer waits for
    int m_idleWorkers = 0;
    bool m_stop = false;
};
