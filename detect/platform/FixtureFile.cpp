/*
 * Parses fixture text into header-and-properties blocks in file order, either from a file decoded
 * through TextCodec or from text given directly; a file that cannot be opened gives no blocks.
 */
#include "detect/platform/FixtureFile.h"

#include "detect/TextCodec.h"

#include <QFile>

namespace detect {

FixtureFile FixtureFile::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FixtureFile();
    return fromText(TextCodec::decode(file.readAll()));
}

FixtureFile FixtureFile::fromText(const QString& text) {
    FixtureFile fixture;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Dropping a trailing CR lets files with Windows line ends parse the same.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Each header opens a new block even when it repeats, so two "[Win32_Processor]"
            // sections become two instances.
            fixture.m_blocks.append({line.mid(1, line.size() - 2).trimmed(), WmiRow()});
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // Lines before any header, or without a key before "=", are ignored. Only the key is
        // trimmed, so "Name = x" keeps " x" as the value.
        if (eq <= 0 || fixture.m_blocks.isEmpty())
            continue;
        fixture.m_blocks.last().properties.set(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    return fixture;
}

} // namespace detect
