/*
 * Reads one entry's data through the layout's positioned reads, in pieces of at most 64 KiB,
 * decrypting each piece as it is filled when the entry is encrypted and passing it to the decoder
 * its method names. The constructor starts the decoder and checks the cipher header; read() then
 * loops over fill, decode and check until it has bytes to hand back. A failure set in m_status is
 * returned by every later read, and once the size and CRC match at the stream's end, reads return
 * 0.
 */
#include "core/zip/ZipEntryReader.h"
#include "core/zip/PkwareCipher.h"

#include <algorithm>
#include <bzlib.h>
#include <cstring>
#include <zlib.h>

namespace {

constexpr quint16 kEncrypted = 0x0001;
constexpr quint16 kDataDescriptor = 0x0008;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;
constexpr quint16 kBzip2 = 12;
// Twelve encrypted bytes in front of the data; only the last is checked.
constexpr qint64 kHeaderLength = 12; // the cipher's header before the data
constexpr qint64 kPiece = 64 * 1024;

} // namespace

struct ZipEntryReader::Decoder {
    explicit Decoder(quint16 method) : method(method) {}
    ~Decoder() {
        // Only a stream whose init succeeded is ended, so a decoder that failed to start is torn
        // down without a call into either library.
        if (method == kDeflated && started)
            inflateEnd(&zlib);
        if (method == kBzip2 && started)
            BZ2_bzDecompressEnd(&bzip2);
    }
    bool start() {
        if (method == kDeflated)
            started = inflateInit2(&zlib, -MAX_WBITS) == Z_OK;
        else if (method == kBzip2)
            started = BZ2_bzDecompressInit(&bzip2, 0, 0) == BZ_OK;
        else
            started = method == kStored;
        return started;
    }

    quint16 method;
    bool started = false;
    z_stream zlib{};
    bz_stream bzip2{};
};

ZipEntryReader::ZipEntryReader(const ZipLayout& layout, const ZipLayout::Record& record,
                               const QByteArray& password, Failures failures)
    : m_layout(layout), m_record(record), m_failures(std::move(failures)),
      m_decoder(std::make_unique<Decoder>(record.method)) {
    m_next = record.dataStart;
    m_left = record.compressedSize;
    if (!m_decoder->start()) {
        m_status = m_failures.damaged;
        return;
    }
    // The smaller of the compressed size and 64 KiB, but at least one byte: 300 compressed bytes
    // give a 300-byte buffer, 1 MiB gives 65536.
    m_input.resize(qsizetype(std::min<quint64>(quint64(kPiece), std::max<quint64>(m_left, 1))));
    // The entry's flag alone tells whether it is encrypted: an empty
    // password is a key like any other.
    if (!(record.flags & kEncrypted))
        return;
    char header[kHeaderLength];
    if (m_left < quint64(kHeaderLength)) {
        m_status = m_failures.damaged;
        return;
    }
    // The header is decrypted before any data, so the keys have stepped over its 12 bytes when
    // fill() decrypts the first byte of data.
    if (const Status read = layout.readAt(m_next, header, kHeaderLength); !read) {
        m_status = failedRead(read.failure());
        return;
    }
    m_cipher = std::make_unique<PkwareCipher>(password);
    m_cipher->decrypt(header, kHeaderLength);
    // The last byte repeats the CRC's high byte, or, where the sizes follow
    // the data, the time's; writers differ on which, so either passes.
    const quint8 check = quint8(header[kHeaderLength - 1]);
    const bool passes = check == quint8(record.crc >> 24) ||
                        ((record.flags & kDataDescriptor) && check == quint8(record.dosTime >> 8));
    if (!passes) {
        m_status = m_failures.wrongPassword;
        return;
    }
    // From here on the data starts after the header and m_left no longer counts it.
    m_next += kHeaderLength;
    m_left -= kHeaderLength;
}

ZipEntryReader::~ZipEntryReader() = default;

Failure ZipEntryReader::fail() {
    m_status = m_failures.damaged;
    return m_failures.damaged;
}

Failure ZipEntryReader::failedRead(const Failure& read) const {
    return m_layout.readFailed(read) ? read : m_failures.damaged;
}

Status ZipEntryReader::fill() {
    // The keys step with every byte in order, so the data is read and decrypted once, front to
    // back, never twice.
    const qint64 length = qint64(std::min<quint64>(m_left, quint64(m_input.size())));
    if (const Status read = m_layout.readAt(m_next, m_input.data(), length); !read) {
        m_status = failedRead(read.failure());
        return m_status;
    }
    if (m_cipher)
        m_cipher->decrypt(m_input.data(), length);
    m_next += quint64(length);
    m_left -= quint64(length);
    m_inputAt = 0;
    m_inputEnd = length;
    return {};
}

Result<qint64> ZipEntryReader::read(char* into, qint64 room) {
    if (!m_status)
        return m_status.failure();
    if (m_finished)
        return qint64(0);
    for (;;) {
        if (m_streamEnded) {
            // The decoder's end alone does not pass the entry: its output must match the declared
            // size and CRC.
            if (m_produced != m_record.size || m_crc != m_record.crc)
                return fail();
            m_finished = true;
            return qint64(0);
        }
        // A refill happens only once the buffer is drained, so no undecoded input is overwritten.
        if (m_inputAt == m_inputEnd && m_left > 0) {
            if (const Status filled = fill(); !filled)
                return filled.failure();
        }
        const bool inputDone = m_left == 0 && m_inputAt == m_inputEnd;
        char* input = m_input.data() + m_inputAt;
        const qint64 available = m_inputEnd - m_inputAt;
        // Capped so the room fits the 32-bit counts of zlib and bzip2.
        const qint64 space = std::min<qint64>(room, 1 << 30);
        const qint64 before = m_inputAt;
        qint64 produced = 0;
        bool streamEnd = false;
        if (m_decoder->method == kStored) {
            // Copied as it is; the stream ends once every compressed byte has been given.
            produced = std::min(space, available);
            memcpy(into, input, size_t(produced));
            m_inputAt += produced;
            streamEnd = inputDone;
        } else if (m_decoder->method == kDeflated) {
            z_stream& z = m_decoder->zlib;
            z.next_in = reinterpret_cast<Bytef*>(input);
            z.avail_in = uInt(available);
            z.next_out = reinterpret_cast<Bytef*>(into);
            z.avail_out = uInt(space);
            const int result = inflate(&z, Z_NO_FLUSH);
            m_inputAt += available - qint64(z.avail_in);
            produced = space - qint64(z.avail_out);
            streamEnd = result == Z_STREAM_END;
            // A buffer error means no progress in this call; while compressed bytes remain it is
            // not damage by itself, and the check below decides.
            if (result != Z_OK && result != Z_STREAM_END && !(result == Z_BUF_ERROR && !inputDone))
                return fail();
        } else {
            bz_stream& bz = m_decoder->bzip2;
            bz.next_in = input;
            bz.avail_in = unsigned(available);
            bz.next_out = into;
            bz.avail_out = unsigned(space);
            const int result = BZ2_bzDecompress(&bz);
            m_inputAt += available - qint64(bz.avail_in);
            produced = space - qint64(bz.avail_out);
            streamEnd = result == BZ_STREAM_END;
            if (result != BZ_OK && result != BZ_STREAM_END)
                return fail();
        }
        // A decoder is not called again once its stream has ended.
        m_streamEnded = streamEnd;
        if (produced > 0) {
            // Checked before counting, so more than the declared size fails at once.
            if (m_produced + quint64(produced) > m_record.size)
                return fail();
            m_produced += quint64(produced);
            // The CRC runs over the bytes as handed out, piece after piece.
            m_crc = quint32(::crc32(m_crc, reinterpret_cast<const Bytef*>(into), uInt(produced)));
            return produced;
        }
        // The stream ended with nothing produced: one more pass reaches the size and CRC check.
        if (streamEnd)
            continue;
        // No data came and none is left to give, or none is taken: the
        // entry ends short, or its data cannot be decoded.
        if (inputDone || m_inputAt == before)
            return fail();
    }
}
