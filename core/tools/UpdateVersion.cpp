/*
 * Parses the running and the published version texts into four numbers each and compares them part
 * by part, with unreadable text never taken as newer; also names where a downloaded setup program
 * goes.
 */
#include "core/tools/UpdateVersion.h"

#include "common/Folders.h"

#include <QList>
#include <optional>

namespace {

// Longer bodies are no version text; this also keeps the parts small.
constexpr qsizetype kMaxLength = 64;
constexpr qsizetype kMaxParts = 4;
// An int always holds nine digits, so toInt cannot overflow.
constexpr qsizetype kMaxDigits = 9;

std::optional<QList<int>> parse(const QByteArray& text) {
    if (text.isEmpty() || text.size() > kMaxLength)
        return std::nullopt;
    // Splitting keeps empty pieces, so "3..6", ".6" and "3." all fail the empty-piece check below.
    const QList<QByteArray> pieces = text.split('.');
    if (pieces.size() > kMaxParts)
        return std::nullopt;
    QList<int> parts;
    for (const QByteArray& piece : pieces) {
        if (piece.isEmpty() || piece.size() > kMaxDigits)
            return std::nullopt;
        // Only ASCII digits pass, so a sign, a space or a letter inside a piece makes the whole
        // text unreadable.
        for (char c : piece)
            if (c < '0' || c > '9')
                return std::nullopt;
        parts.append(piece.toInt());
    }
    while (parts.size() < kMaxParts)
        parts.append(0);
    return parts;
}

} // namespace

namespace UpdateVersion {

Verdict compare(const QString& current, const QByteArray& published) {
    QByteArray body = published;
    // A UTF-8 byte order mark in front of the published text is dropped, so that the text can
    // still be read.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    const auto mine = parse(current.toLatin1().trimmed());
    const auto theirs = parse(body.trimmed());
    if (!mine || !theirs)
        return Verdict::Unreadable;
    // QList compares part by part: "3.10" becomes 3,10,0,0 and is newer than "3.6" at 3,6,0,0.
    return *theirs > *mine ? Verdict::Newer : Verdict::NotNewer;
}

} // namespace UpdateVersion

namespace UpdateSetup {

Result<QString> downloadFolder() {
    const Result<QString> desktop = Folders::desktopFolder();
    // When the desktop folder fails, its failure is passed on unchanged.
    if (!desktop)
        return desktop.failure();
    return *desktop + QStringLiteral("TessaroSetup/");
}

QString programName() {
    return QStringLiteral("TessaroSetup.exe");
}

} // namespace UpdateSetup
