/*
 * Builds the lines of a user list and keeps them in order: each account becomes one labelled line,
 * lines are ordered by the current locale without regard to letter case, and a list or a password
 * goes to and from file text through TextFile's line handling.
 */
#include "core/UserAccounts.h"

#include "common/TextFile.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace UserAccounts {

QString listSuffix() {
    return QStringLiteral("_Profily.ext");
}

QString adminSuffix() {
    return QStringLiteral("_HlavniAdmin.ext");
}

QString accountLine(const LineTexts& texts, const QString& userName, const QString& password,
                    const QString& administratorFlag) {
    const QString shownPassword = password.isEmpty() ? texts.passwordNone : password;
    return texts.userNameLabel + QLatin1Char(' ') + userName + QLatin1String(", ") + texts.passwordLabel +
           QLatin1Char(' ') + shownPassword + QLatin1String(", ") + texts.administratorLabel +
           QLatin1Char(' ') + administratorFlag;
}

namespace {

QCollator listCollator() {
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

bool sortsBefore(const QString& a, const QString& b) {
    return listCollator().compare(a, b) < 0;
}

qsizetype sortedPosition(const QStringList& sortedLines, const QString& line) {
    const QCollator collator = listCollator();
    // upper_bound puts a line after every line that compares equal. With ["Anna", "bob"], "anna"
    // lands at 1, so equal lines keep the order they came in. sortedLines must already be in this
    // collator's order.
    const auto place =
        std::upper_bound(sortedLines.cbegin(), sortedLines.cend(), line,
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return place - sortedLines.cbegin();
}

QStringList sortedLines(const QStringList& lines) {
    QStringList sorted;
    // Each line is inserted at its sorted place one at a time, so the result stays stable among
    // lines that compare equal.
    for (const QString& line : lines)
        sorted.insert(sortedPosition(sorted, line), line);
    return sorted;
}

QString listFileText(const QStringList& lines) {
    return TextFile::linesWithCrLf(lines);
}

QStringList listFromFile(const QString& fileText) {
    return TextFile::splitLines(fileText);
}

QString passwordFromFile(const QString& fileText) {
    return TextFile::splitLines(fileText).join(QLatin1Char('\n'));
}

} // namespace UserAccounts
