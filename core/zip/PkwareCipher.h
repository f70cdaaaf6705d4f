#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <zlib.h>

// The traditional PKWARE cipher of ZIP entries: three keys, started from
// the password and stepped by every plain byte. A copy goes on from where
// the keys stand.
class PkwareCipher {
public:
    explicit PkwareCipher(const QByteArray& password) {
        for (const char c : password)
            step(quint8(c));
    }

    void encrypt(char* data, qint64 length) {
        for (qint64 i = 0; i < length; ++i) {
            const quint8 plain = quint8(data[i]);
            data[i] = char(plain ^ streamByte());
            step(plain);
        }
    }

    void decrypt(char* data, qint64 length) {
        for (qint64 i = 0; i < length; ++i) {
            const quint8 plain = quint8(data[i]) ^ streamByte();
            data[i] = char(plain);
            step(plain);
        }
    }

private:
    static quint32 crcByte(quint32 crc, quint8 byte) {
        static const z_crc_t* table = get_crc_table();
        return (crc >> 8) ^ quint32(table[(crc ^ byte) & 0xff]);
    }
    quint8 streamByte() const {
        const quint32 temp = (m_keys[2] | 2) & 0xffff;
        return quint8((temp * (temp ^ 1)) >> 8);
    }
    void step(quint8 plain) {
        m_keys[0] = crcByte(m_keys[0], plain);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xff)) * 134775813u + 1;
        m_keys[2] = crcByte(m_keys[2], quint8(m_keys[1] >> 24));
    }

    quint32 m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};
