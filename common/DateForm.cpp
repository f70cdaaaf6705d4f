/*
 * Converts dates to and from the stored "d.m.yyyy" text, and to a zero-padded "yyyy.mm.dd" form
 * whose text order is the date order.
 */
#include "common/DateForm.h"

#include <QRegularExpression>

namespace DateForm {

QString format(const QDate& date) {
    // The year is padded to four digits because parse() accepts no other width: year 999 is
    // written "5.3.0999" and reads back as 999.
    return QStringLiteral("%1.%2.%3")
        .arg(date.day())
        .arg(date.month())
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

std::optional<QDate> parse(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern allows impossible dates such as "31.2.2024"; QDate marks them invalid, and they
    // give nullopt.
    const QDate date(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString sortable(const QDate& date) {
    return QStringLiteral("%1.%2.%3")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace DateForm
