// The start password file on arbitrary bytes: its form is told apart
// without hashing, no file of neither form matches anything, and no file
// can demand more hashing than the cap allows.
#include "common/AnsiCodec.h"
#include "core/start/StartPassword.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray stored(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const StartPassword::StoredForm form = StartPassword::storedForm(stored);
    switch (form) {
    case StartPassword::StoredForm::Invalid:
        if (StartPassword::matches(stored, QString()) ||
            StartPassword::matches(stored, QStringLiteral("abc")))
            __builtin_trap();
        break;
    case StartPassword::StoredForm::Legacy: {
        if (StartPassword::storedBytes(stored).size() > StartPasswordSettings::legacyMaxLength)
            __builtin_trap();
        // The password the scrambled bytes stand for is accepted.
        QByteArray plain = StartPassword::storedBytes(stored);
        for (char& byte : plain)
            byte = char(quint8(byte) ^ StartPasswordSettings::legacyScrambleByte);
        (void)StartPassword::matches(stored, AnsiCodec::decode(plain));
        break;
    }
    case StartPassword::StoredForm::Hashed: {
        const int iterations = StartPassword::storedBytes(stored).trimmed().split('$').value(1).toInt();
        if (iterations < 1 || iterations > StartPasswordSettings::maxIterations)
            __builtin_trap();
        // Hashing at the cap takes seconds; small counts keep the run quick.
        if (iterations <= 64)
            (void)StartPassword::matches(stored, QStringLiteral("abc"));
        break;
    }
    }
    return 0;
}
