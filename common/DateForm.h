#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Dates as stored: "d.m.yyyy" (no leading zeros written, four-digit year).
namespace DateForm {

QString format(const QDate& date);
// Day, month and year with full stops; leading zeros are accepted, the
// year must have four digits, nothing else may stand around it.
std::optional<QDate> parse(const QString& text);

// "yyyy.mm.dd", the text form the warranty status compares.
QString sortable(const QDate& date);

} // namespace DateForm
