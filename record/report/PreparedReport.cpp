#include "record/report/PreparedReport.h"

#include "common/DateForm.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

namespace {

// Inner margin of a text box, left and right.
constexpr double kTextGapMm = 0.5;
constexpr double kFrameLineMm = 0.2;

QString withLineSeparators(QString text) {
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// Word-wrapped text in its box. Lines that do not fit the box's height are
// left out; text taller than the box starts at its top edge.
void drawTextBox(QPainter& painter, const QRectF& box, const QString& text, const QFont& font,
                 Qt::Alignment alignment, double gap) {
    if (text.isEmpty())
        return;
    QTextLayout layout(withLineSeparators(text), font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(alignment & Qt::AlignHorizontal_Mask);
    layout.setTextOption(option);

    const double width = qMax(1.0, box.width() - 2 * gap);
    double used = 0;
    int shown = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, used));
        // A small tolerance: a line that just touches the edge still shows.
        if (shown == 0 || used + line.height() <= box.height() * 1.02) {
            used += line.height();
            ++shown;
        }
    }
    layout.endLayout();

    double offset = 0;
    if (used < box.height()) {
        if (alignment & Qt::AlignBottom)
            offset = box.height() - used;
        else if (alignment & Qt::AlignVCenter)
            offset = (box.height() - used) / 2;
    }
    painter.save();
    painter.setClipRect(box);
    const QPointF origin(box.left() + gap, box.top() + offset);
    for (int i = 0; i < shown; ++i)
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
