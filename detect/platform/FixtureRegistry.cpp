/*
 * Looks up a binary registry value in the fixture's "@Registry" blocks, matching the key without
 * regard to case and turning hex text into bytes.
 */
#include "detect/platform/FixtureRegistry.h"

namespace detect {

FixtureRegistry::FixtureRegistry(const FixtureFile& file) : m_file(file) {}

std::optional<QByteArray> FixtureRegistry::binaryValue(const QString& key, const QString& value) {
    const QString header = QStringLiteral("@Registry ") + key;
    for (const FixtureFile::Block& block : m_file.blocks()) {
        if (block.header.compare(header, Qt::CaseInsensitive) != 0 || !block.properties.has(value))
            continue;
        QString text = block.properties.value(value).trimmed();
        // The first block holding the value decides: text without the "hex" prefix gives no value
        // rather than searching on. "hex 00,1f" gives the bytes 0x00 0x1f.
        if (!text.startsWith(QLatin1String("hex")))
            return std::nullopt;
        text = text.mid(3).remove(QLatin1Char(' ')).remove(QLatin1Char(','));
        return QByteArray::fromHex(text.toLatin1());
    }
    return std::nullopt;
}

} // namespace detect
