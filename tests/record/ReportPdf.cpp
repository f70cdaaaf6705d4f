/*
 * Runs poppler-utils' pdftotext and pdfinfo on a printed PDF and parses their output into layout
 * text, a page count, the title and positioned words. Each query starts its own process through
 * run, and nothing is shared between calls. A tool that fails or hangs gives empty output, which
 * pageCount turns into -1, title into an empty string and words into an empty list.
 */
#include "ReportPdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTextDocumentFragment>

namespace {

// A run that takes longer than 60 seconds or exits non-zero gives a null string, never partial
// output.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

namespace ReportPdf {

QString layoutText(const QString& pdf) {
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

int pageCount(const QString& pdf) {
    const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto match = pages.match(run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString title(const QString& pdf) {
    const QRegularExpression title(QStringLiteral("^Title:\\s+(.*)$"), QRegularExpression::MultilineOption);
    return title.match(run(QStringLiteral("pdfinfo"), {pdf})).captured(1).trimmed();
}

QList<Word> words(const QString& pdf) {
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The "<page " branch of the pattern counts pages, so each word that follows gets its 0-based
    // page index.
    const QRegularExpression tag(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // Converts PDF points to millimetres: 72 pt becomes 25.4 mm, so a word at xMin 72 starts 25.4
    // mm from the left edge.
    const double mm = 25.4 / 72.0;
    QList<Word> result;
    int page = -1;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        const QPointF topLeft(match.captured(1).toDouble() * mm, match.captured(2).toDouble() * mm);
        const QPointF bottomRight(match.captured(3).toDouble() * mm, match.captured(4).toDouble() * mm);
        result.append(Word{page, QRectF(topLeft, bottomRight),
                           QTextDocumentFragment::fromHtml(match.captured(5)).toPlainText()});
    }
    return result;
}

} // namespace ReportPdf
