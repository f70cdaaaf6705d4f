#pragma once

#include "core/report/ReportVariables.h"
#include "record/report/ReportLayout.h"

#include <QDate>
#include <QString>

class QPainter;
class QPrinter;

// A layout with every variable put in: what prints. The texts are fixed
// when the report is prepared; painting only draws them.
class PreparedReport {
public:
    // "[DATE]" is the engine's own: the date of preparing.
    static PreparedReport prepare(const ReportLayout& layout, const ReportVariables& variables,
                                  const QDate& date);

    const ReportLayout& layout() const { return m_layout; }
    int pageCount() const { return m_layout.pageCount; }

    // The name under which the print job is listed.
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // Sets the printer up for the layout's paper: A4 portrait, no margins.
    void setUpPrinter(QPrinter& printer) const;
    // Prints every page once per copy the printer was given, collated, when
    // the printer does not make the copies itself. False when printing
    // could not start.
    bool print(QPrinter& printer) const;
    // Draws one page; dotsPerMm maps layout millimetres to the device.
    void paintPage(QPainter& painter, int page, double dotsPerMm) const;

private:
    ReportLayout m_layout;
    QString m_title;
};
