#include "detect/ValueRules.h"

#include <algorithm>
#include <array>

namespace detect::ValueRules {

std::optional<qint64> parseInteger(const QString& text) {
    if (text.isEmpty())
        return std::nullopt;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!(c.isDigit() && c.unicode() < 128) &&
            !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

namespace {
struct SizeClass {
    qint64 from; // included
    const char* text;
};

constexpr qint64 GB = 1000000000LL;
constexpr qint64 TB = 1000 * GB;

// Marketing sizes of disks; each class runs up to the next one.
constexpr std::array<SizeClass, 22> kDiskClasses{{
    {10 * GB, "10GB"},   {20 * GB, "20GB"},   {40 * GB, "40GB"},   {60 * GB, "60GB"},    {80 * GB, "80GB"},
    {100 * GB, "100GB"}, {120 * GB, "120GB"}, {146 * GB, "146GB"}, {160 * GB, "160GB"},  {200 * GB, "200GB"},
    {250 * GB, "250GB"}, {300 * GB, "300GB"}, {320 * GB, "320GB"}, {400 * GB, "400GB"},  {500 * GB, "500GB"},
    {640 * GB, "640GB"}, {750 * GB, "750GB"}, {1 * TB, "1TB"},     {1500 * GB, "1.5TB"}, {2 * TB, "2TB"},
    {3 * TB, "3TB"},     {4 * TB, "4TB"},
}};
} // namespace

QString diskSizeText(qint64 bytes, const QString& caption) {
    const QString separator = QStringLiteral(", ");
    if (bytes < kDiskClasses.front().from)
        return QString::number(bytes) + QStringLiteral(" bytes") + separator + caption;
    if (bytes >= 5 * TB) // whole terabytes from here on
        return QString::number(bytes / TB) + QStringLiteral("TB") + separator + caption;
    QString cls;
    for (const SizeClass& c : kDiskClasses)
        if (bytes >= c.from)
            cls = QLatin1String(c.text);
    return cls + separator + caption;
}

QString memorySizeClass(qint64 bytes) {
    constexpr qint64 MB = 1000000LL;
    if (bytes < 32 * MB)
        return QString();
    if (bytes < 1000 * MB) {
        qint64 p = 32;
        while (p * 2 * MB <= bytes && p < 512)
            p *= 2;
        return QString::number(p) + QStringLiteral("MB");
    }
    qint64 p = 1;
    while (p <= (bytes / GB) / 2)
        p *= 2;
    return QString::number(p) + QStringLiteral("GB");
}

QString memorySizeText(qint64 bytes) {
    constexpr qint64 MiB = qint64(1) << 20;
    constexpr qint64 GiB = qint64(1) << 30;
    if (bytes <= 0)
        return QString();
    if (bytes % GiB == 0)
        return QString::number(bytes / GiB) + QStringLiteral("GB");
    const qint64 mb = bytes / MiB + (bytes % MiB >= MiB / 2 ? 1 : 0);
    return QString::number(std::max<qint64>(mb, 1)) + QStringLiteral("MB");
}

QString cpuFrequencyText(const QString& megahertz) {
    const std::optional<qint64> m = parseInteger(megahertz);
    if (!m || *m < 0)
        return QString();
    const qint64 fraction = *m % 1000;
    const QString fractionText =
        fraction == 0 ? QStringLiteral("0") : QStringLiteral("%1").arg(fraction, 3, 10, QLatin1Char('0'));
    return QString::number(*m / 1000) + QLatin1Char('.') + fractionText;
}

QString cpuMakerText(const QString& processorName) {
    const QString head = processorName.toUpper().left(3);
    if (head == QLatin1String("INT"))
        return QStringLiteral("Intel");
    return head;
}

QString driveFirmware(const QString& deviceId) {
    QString firmware;
    int runs = 0;
    int underscores = 0; // length of the run of "_" ending at the current character
    for (const QChar c : deviceId) {
        if (c == QLatin1Char('_')) {
            ++underscores;
            if (underscores == 4)
                ++runs;
        } else {
            underscores = 0;
            if (runs == 1)
                firmware += c;
        }
    }
    return firmware;
}

QString installDateText(const QString& cimDateTime) {
    return cimDateTime.mid(6, 2) + QLatin1Char('.') + cimDateTime.mid(4, 2) + QLatin1Char('.') +
           cimDateTime.left(4);
}

QString trimLeadingBlanks(const QString& text) {
    int i = 0;
    while (i < text.size() && text.at(i).unicode() <= 0x20)
        ++i;
    return text.mid(i);
}

QString fileNamePart(const QString& owner) {
    QString safe = owner;
    for (QChar& c : safe) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    }
    return safe;
}

} // namespace detect::ValueRules
