#pragma once

#include <QList>
#include <QRectF>
#include <QString>

// Reading a printed PDF back with poppler-utils.
namespace ReportPdf {

// pdftotext -layout: the text of every page, pages separated by form feeds.
QString layoutText(const QString& pdf);
int pageCount(const QString& pdf);
// The document's title as pdfinfo shows it.
QString title(const QString& pdf);

struct Word {
    int page;   // from 0
    QRectF box; // millimetres from the page's top-left corner
    QString text;
};
// Every word with its position (pdftotext -bbox).
QList<Word> words(const QString& pdf);

} // namespace ReportPdf
