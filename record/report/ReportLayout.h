#pragma once

#include <QList>
#include <QString>
#include <Qt>

// One object of a report layout. Positions and sizes are millimetres from
// the top-left corner of the page.
struct ReportObject {
    enum class Kind {
        Text,  // text box: no border, no fill, wraps at word boundaries
        Frame, // rectangle: thin black line, white fill, behind the text
    };
    Kind kind = Kind::Text;
    int page = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    QString text; // variables written as "[NAME]"
    double pointSize = 8;
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
};

// A stored layout: fixed pages, each printed as one sheet with its objects
// where they are placed (no bands, no data source).
struct ReportLayout {
    QString name;
    int pageCount = 0;
    double pageWidth = 210.0; // A4 portrait
    double pageHeight = 297.0;
    QString fontFamily;
    // Windows character set the fonts were chosen with (238 Central
    // European, 0 Western); text is drawn as Unicode either way.
    int charset = 0;
    QList<ReportObject> objects;
};
