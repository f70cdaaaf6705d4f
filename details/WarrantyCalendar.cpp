#include "details/WarrantyCalendar.h"

#include "common/Clock.h"
#include "common/DateForm.h"
#include "widgets/ReadableText.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QTableView>
#include <QTextCharFormat>
#include <QToolButton>

WarrantyCalendar::WarrantyCalendar(QWidget* parent) : QCalendarWidget(parent), m_footer(new QLabel(this)) {
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setGridVisible(false);
    // Two calendars side by side in the fixed window: a slightly smaller
    // type keeps the day names whole beside the week numbers.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    setFont(small);
    // Never squeezed below a whole month of six weeks.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Qt's red weekend days, a shade of it that reads on the desktop's base.
    for (const Qt::DayOfWeek day : {Qt::Saturday, Qt::Sunday}) {
        QTextCharFormat weekend = weekdayTextFormat(day);
        weekend.setForeground(
            ReadableText::readableOn(weekend.foreground().color(), palette().color(QPalette::Base)));
        setWeekdayTextFormat(day, weekend);
    }
    m_footer->setObjectName(QStringLiteral("qt_calendar_footer"));
    m_footer->setTextFormat(Qt::PlainText);
    m_footer->setContentsMargins(4, 1, 4, 2);
    QFont bold = m_footer->font();
    bold.setBold(true);
    m_footer->setFont(bold);
    m_footer->hide();
    layout()->addWidget(m_footer);
    connect(this, &QCalendarWidget::clicked, this, &WarrantyCalendar::calendarClicked);
    // The arrows turn the month; the held date stays, as a click reads it.
    for (const char* name : {"qt_calendar_prevmonth", "qt_calendar_nextmonth"})
        if (auto* arrow = findChild<QToolButton*>(QLatin1String(name)))
            connect(arrow, &QToolButton::clicked, this, &WarrantyCalendar::calendarClicked);
    if (auto* view = findChild<QTableView*>())
        view->installEventFilter(this);
    updateFooter();
}

void WarrantyCalendar::setLanguageLocale(const QLocale& locale) {
    setLocale(locale);
    // A locale change moves the days to other columns but leaves the
    // highlight in the cell it was in (Monday 14 becomes Sunday 13 in US
    // order); setting the first day anew places it on the held date again.
    const Qt::DayOfWeek first = firstDayOfWeek();
    setFirstDayOfWeek(first == Qt::Monday ? Qt::Tuesday : Qt::Monday);
    setFirstDayOfWeek(first);
    updateFooter();
    fitDayNames();
}

bool WarrantyCalendar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        fitDayNames();
    return QCalendarWidget::eventFilter(watched, event);
}

void WarrantyCalendar::fitDayNames() {
    const auto* view = findChild<QTableView*>();
    if (!view || horizontalHeaderFormat() != QCalendarWidget::ShortDayNames)
        return;
    const int columns = weekNumbers() ? 8 : 7;
    const int column = view->width() / columns;
    // The cells keep a margin at either side of their text.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1) + 1;
    QFont font = view->font();
    if (font.pointSizeF() <= 0)
        return;
    QTextCharFormat format = headerTextFormat();
    for (qreal size = font.pointSizeF(); size >= 6.0; size -= 0.5) {
        font.setPointSizeF(size);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (int day = 1; day <= 7; ++day)
            widest = qMax(widest, metrics.horizontalAdvance(locale().dayName(day, QLocale::ShortFormat)));
        if (widest + margin <= column || size - 0.5 < 6.0)
            break;
    }
    if (format.fontPointSize() == font.pointSizeF())
        return;
    format.setFontPointSize(font.pointSizeF());
    setHeaderTextFormat(format);
}

// The month grid's own hint leaves the footer out.
QSize WarrantyCalendar::sizeHint() const {
    return QCalendarWidget::sizeHint() + QSize(0, m_footer->isHidden() ? 0 : m_footer->sizeHint().height());
}

QSize WarrantyCalendar::minimumSizeHint() const {
    return QCalendarWidget::minimumSizeHint() +
           QSize(0, m_footer->isHidden() ? 0 : m_footer->sizeHint().height());
}

void WarrantyCalendar::setWeekNumbers(bool on) {
    setVerticalHeaderFormat(on ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
    fitDayNames();
}

bool WarrantyCalendar::weekNumbers() const {
    return verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers;
}

void WarrantyCalendar::setTodayFooter(bool on) {
    updateFooter();
    m_footer->setVisible(on);
    updateGeometry();
}

bool WarrantyCalendar::todayFooter() const {
    return !m_footer->isHidden();
}

void WarrantyCalendar::setTodayCircle(bool on) {
    m_circle = on;
    updateCells();
}

void WarrantyCalendar::setFooterCaption(const QString& caption) {
    m_caption = caption;
    updateFooter();
}

void WarrantyCalendar::updateFooter() {
    // The program's own date form (5.3.2007), as everywhere else.
    const QString today = DateForm::format(Clock::today());
    m_footer->setText(m_caption.isEmpty() ? today : m_caption + QLatin1Char(' ') + today);
}

void WarrantyCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    QCalendarWidget::paintCell(painter, rect, date);
    if (!m_circle || date != Clock::today())
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Dark red on a light calendar, a lighter shade of it on a dark one.
    const QColor circle = ReadableText::readableOn(QColor(192, 0, 0), palette().color(QPalette::Base));
    painter->setPen(QPen(circle, 1.5));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QRectF(rect).adjusted(1.5, 1.5, -1.5, -1.5));
    painter->restore();
}
