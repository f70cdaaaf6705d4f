// The INI reader and the text codec on arbitrary bytes.
#include "common/AnsiCodec.h"
#include "common/IniFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    IniFile ini = IniFile::fromBytes(bytes);
    for (const QString& section : ini.sectionNames())
        for (const QString& key : ini.sectionKeys(section))
            (void)ini.readString(section, key, QString());
    ini.setString(QStringLiteral("Temp"), QStringLiteral("Temp"), QStringLiteral("1"));
    ini.eraseSection(QStringLiteral("A"));
    // Writing back (in the form read) and reading again keeps what was written.
    const IniFile again = IniFile::fromBytes(ini.bytes());
    if (again.readString(QStringLiteral("Temp"), QStringLiteral("Temp"), QString()) != QStringLiteral("1") &&
        ini.readString(QStringLiteral("Temp"), QStringLiteral("Temp"), QString()) == QStringLiteral("1"))
        __builtin_trap();
    (void)AnsiCodec::decode(bytes, QLocale(QLocale::Czech));
    (void)AnsiCodec::decodeOem(bytes, QLocale(QLocale::French));
    return 0;
}
