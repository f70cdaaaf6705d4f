/*
 * Replaces placeholders in one left-to-right scan, so inserted text is never rescanned: fill("%2
 * of %1", {"a", "b"}) gives "b of a".
 */
#include "common/MessageText.h"

namespace MessageText {

QString fill(const QString& text, const QStringList& args) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('%') && i + 1 < n) {
            // Only one digit is read, so "%10" fills "%1" and keeps the "0".
            const int number = text.at(i + 1).digitValue();
            if (number >= 1 && number <= args.size()) {
                out += args.at(number - 1);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

} // namespace MessageText
