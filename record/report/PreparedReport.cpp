#include "record/report/PreparedReport.h"

#include "common/DateForm.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>

namespace {

// Inner margin of a text box, left and right.
constexpr double kTextGapMm = 0.5;
constexpr double kFrameLineMm = 0.2;
// A value too long for its box is set smaller, in these steps, down to a
// size that still reads well on paper.
constexpr double kShrinkStepPt = 0.5;
constexpr double kSmallestPt = 5.0;
// A line that just touches the box's edge still counts as inside.
constexpr double kEdgeTolerance = 1.02;

QStringList textLines(const QString& text) {
    static const QRegularExpression breaks(QStringLiteral("\\r\\n|\\r|\\n"));
    return text.split(breaks);
}

// A box one row high cannot show a second line: a value of several lines is
// printed on one, its lines joined by ", " (blank lines left out). Line
// breaks at the end of a text show nothing and take no room.
QString boxText(const QString& text, bool oneRow) {
    QStringList lines = textLines(text);
    if (oneRow) {
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines.join(QStringLiteral(", "));
    }
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines.join(QChar::LineSeparator);
}

// Lays the text out word-wrapped to the width; returns the height it takes.
double layOut(QTextLayout& layout, double width) {
    double used = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, used));
        used += line.height();
    }
    layout.endLayout();
    return used;
}

// Word-wrapped text in its box, set smaller until every line fits; at the
// smallest size the lines that still do not fit are left out, and text
// taller than the box starts at its top edge.
void drawTextBox(QPainter& painter, const QRectF& box, const QString& text, QFont font,
                 Qt::Alignment alignment, double gap) {
    if (text.isEmpty())
        return;
    const double oneRowLimit = 2 * QFontMetricsF(font, painter.device()).lineSpacing();
    const QString shown = boxText(text, box.height() < oneRowLimit);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    const double width = qMax(1.0, box.width() - 2 * gap);
    const double limit = box.height() * kEdgeTolerance;

    QTextLayout layout(shown, font, painter.device());
    layout.setTextOption(option);
    double used = layOut(layout, width);
    for (double points = font.pointSizeF() - kShrinkStepPt; used > limit && points >= kSmallestPt;
         points -= kShrinkStepPt) {
        font.setPointSizeF(points);
        // Sized for the device, as the constructor does it.
        layout.setFont(QFont(font, painter.device()));
        used = layOut(layout, width);
    }
    int lines = 0;
    double drawn = 0;
    while (lines < layout.lineCount() && (lines == 0 || drawn + layout.lineAt(lines).height() <= limit)) {
        drawn += layout.lineAt(lines).height();
        ++lines;
    }

    double offset = 0;
    if (drawn < box.height()) {
        if (alignment & Qt::AlignBottom)
            offset = box.height() - drawn;
        else if (alignment & Qt::AlignVCenter)
            offset = (box.height() - drawn) / 2;
    }
    painter.save();
    painter.setClipRect(box);
    const QPointF origin(box.left() + gap, box.top() + offset);
    for (int i = 0; i < lines; ++i)
        layout.lineAt(i).draw(&painter, origin);
    painter.restore();
}

} // namespace

PreparedReport PreparedReport::prepare(const ReportLayout& layout, const ReportVariables& variables,
                                       const QDate& date) {
    ReportVariables all = variables;
    if (!all.contains(QStringLiteral("DATE")))
        all.set(QStringLiteral("DATE"), DateForm::format(date));
    PreparedReport report;
    report.m_layout = layout;
    for (ReportObject& object : report.m_layout.objects)
        object.text = all.expand(object.text);
    return report;
}

void PreparedReport::setUpPrinter(QPrinter& printer) const {
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
    if (!m_title.isEmpty())
        printer.setDocName(m_title);
}

bool PreparedReport::print(QPrinter& printer) const {
    printer.setFullPage(true);
    if (!m_title.isEmpty())
        printer.setDocName(m_title);
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double dotsPerMm = printer.resolution() / 25.4;
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        for (int page = 0; page < pageCount(); ++page) {
            if (!first && !printer.newPage()) {
                painter.end();
                return false;
            }
            first = false;
            paintPage(painter, page, dotsPerMm);
        }
    }
    return painter.end();
}

void PreparedReport::paintPage(QPainter& painter, int page, double dotsPerMm) const {
    auto rect = [dotsPerMm](const ReportObject& o) {
        return QRectF(o.x * dotsPerMm, o.y * dotsPerMm, o.width * dotsPerMm, o.height * dotsPerMm);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Frames first: they lie behind the text boxes.
    for (const ReportObject& object : m_layout.objects) {
        if (object.page != page || object.kind != ReportObject::Kind::Frame)
            continue;
        painter.setPen(QPen(Qt::black, kFrameLineMm * dotsPerMm));
        painter.setBrush(Qt::white);
        painter.drawRect(rect(object));
    }
    painter.setPen(Qt::black);
    for (const ReportObject& object : m_layout.objects) {
        if (object.page != page || object.kind != ReportObject::Kind::Text)
            continue;
        QFont font(m_layout.fontFamily);
        font.setPointSizeF(object.pointSize);
        font.setBold(object.bold);
        drawTextBox(painter, rect(object), object.text, font, object.alignment, kTextGapMm * dotsPerMm);
    }
    painter.restore();
}
