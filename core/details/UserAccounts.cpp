/*
 * Keeps an owner's account list and administrator password in two files that are read together and
 * written separately. List lines are built by accountLine() and kept in locale order by
 * sortedPosition(), an upper_bound with a case-insensitive collator; read() re-sorts the list
 * file's lines the same way. Each write goes through store(), one DetailFile::commit per file,
 * which writes the given text or deletes the file for none.
 */
#include "core/details/UserAccounts.h"

#include "common/FileMessages.h"
#include "common/TextFile.h"
#include "core/details/DetailFile.h"
#include "core/record/OwnerRecord.h"
#include "core/store/StagedFiles.h"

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

// E.g. the labels "User:", "password:", "NONE" and "admin:" with user guest, an empty password and
// flag yes give "User: guest, password: NONE, admin: yes".
QString accountLine(const LineTexts& texts, const QString& userName, const QString& password,
                    const QString& administratorFlag) {
    const QString shownPassword = password.isEmpty() ? texts.passwordNone : password;
    return texts.userNameLabel + QLatin1Char(' ') + userName + QLatin1String(", ") + texts.passwordLabel +
           QLatin1Char(' ') + shownPassword + QLatin1String(", ") + texts.administratorLabel +
           QLatin1Char(' ') + administratorFlag;
}

namespace {

QCollator listCollator() {
    // Built from the default QLocale() at each call, so a later change of the default locale
    // changes the order of later comparisons.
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
    const auto place =
        std::upper_bound(sortedLines.cbegin(), sortedLines.cend(), line,
                         [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return place - sortedLines.cbegin();
}

// Traced for ["b", "A", "a"]: "b" goes to 0, "A" sorts before it to 0, and "a" compares equal to
// "A", so upper_bound puts it at 1, giving ["A", "a", "b"].
QStringList sortedLines(const QStringList& lines) {
    QStringList sorted;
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

Stored read(const QString& owner) {
    const QString listPath = OwnerRecord::storedPath(owner, listSuffix());
    const QString adminPath = OwnerRecord::storedPath(owner, adminSuffix());
    Stored stored;
    const DetailFile::Stored list = DetailFile::read(listPath);
    // A list file that is read is re-sorted, so a hand-edited order does not reach the window; a
    // missing one leaves lines empty and listPresent false.
    if (list.present) {
        stored.lines = sortedLines(listFromFile(list.text));
        stored.listPresent = true;
    } else if (list.unreadable) {
        stored.unreadable.append(listPath);
    }
    const DetailFile::Stored admin = DetailFile::read(adminPath);
    if (admin.present)
        stored.password = passwordFromFile(admin.text);
    else if (admin.unreadable)
        stored.unreadable.append(adminPath);
    return stored;
}

namespace {

// One file written with the given text, or deleted for none.
Status store(const QString& path, const std::optional<QString>& text) {
    const Status stored = DetailFile::commit([&](StagedFiles& staged) -> Status {
        if (const Status replaceable = DetailFile::requireReplaceable(path); !replaceable)
            return replaceable.failure();
        // An engaged empty text writes an empty file rather than deleting it; writeList never
        // passes one, but writePassword passes the caller's value as it is.
        if (text) {
            if (const Status written = staged.writeText(path, *text); !written)
                return written.failure();
        } else if (TextFile::exists(path)) {
            staged.remove(path);
        }
        return {};
    });
    // The check after the commit catches a deletion that left the file in place and fails naming
    // that file.
    if (!stored)
        return stored.failure();
    // A file that stays is not shown as deleted.
    if (!text && TextFile::exists(path))
        return FileMessages::notDeleted(path);
    return {};
}

} // namespace

Status writeList(const QString& owner, const QStringList& lines) {
    const Result<QString> path = OwnerRecord::dataPath(owner, listSuffix());
    if (!path)
        return path.failure();
    return store(*path, lines.isEmpty() ? std::nullopt : std::optional<QString>(listFileText(lines)));
}

Status writePassword(const QString& owner, const std::optional<QString>& password) {
    const Result<QString> path = OwnerRecord::dataPath(owner, adminSuffix());
    if (!path)
        return path.failure();
    return store(*path, password);
}

} // namespace UserAccounts
