#pragma once

#include "common/Result.h"
#include "core/zip/ZipLayout.h"

#include <QByteArray>
#include <memory>

// The data of one archive entry, decrypted (the traditional PKWARE cipher)
// and inflated as it is read, with its size and CRC checked at its end.
// Stored, deflated and bzip2 entries are read. Reads through
// ZipLayout::readAt, so readers of one archive may run on several threads.
class PkwareCipher;

class ZipEntryReader {
public:
    // What the reader tells when the entry cannot be read: the caller
    // knows the archive and how the entry's name is shown.
    struct Failures {
        Failure wrongPassword; // the password (an empty one too) fails the entry's check byte
        Failure damaged;       // unreadable, a method not read here, or a size or CRC that does not match
    };

    ZipEntryReader(const ZipLayout& layout, const ZipLayout::Record& record, const QByteArray& password,
                   Failures failures);
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader&) = delete;
    ZipEntryReader& operator=(const ZipEntryReader&) = delete;

    // After construction: whether the entry can be read, else one of the
    // failures, or the layout's failure of a read that failed (a system
    // error, or the file cut short since it was opened).
    const Status& status() const { return m_status; }

    // Up to room bytes of the entry's data; 0 at its end, once its size
    // and CRC have been found right; the failure when it is damaged or a
    // read of the archive fails (and again at every later call). Never more
    // than the declared size: more is damage.
    Result<qint64> read(char* into, qint64 room);

private:
    struct Decoder;
    Status fill();
    Failure fail();
    // What a read of the layout that failed tells: its own failure where
    // the read failed (ZipLayout::readFailed), else the entry's damage (it
    // ends short).
    Failure failedRead(const Failure& read) const;

    const ZipLayout& m_layout;
    const ZipLayout::Record m_record;
    const Failures m_failures;
    Status m_status;
    std::unique_ptr<PkwareCipher> m_cipher; // of an encrypted entry
    quint64 m_next = 0;                     // of the compressed data still to read
    quint64 m_left = 0;                     // compressed bytes still to read
    QByteArray m_input;
    qint64 m_inputAt = 0;
    qint64 m_inputEnd = 0;
    quint64 m_produced = 0;
    quint32 m_crc = 0;
    bool m_streamEnded = false;
    bool m_finished = false;
    std::unique_ptr<Decoder> m_decoder;
};
