#pragma once

#include <QCalendarWidget>

class QLabel;

// A month calendar of the warranty window with the three display options
// of a desktop month calendar: week numbers, a "today" footer below the
// month and a circle around today's date. "Today" is Clock::today().
class WarrantyCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit WarrantyCalendar(QWidget* parent = nullptr);

    void setWeekNumbers(bool on);
    bool weekNumbers() const;
    void setTodayFooter(bool on);
    bool todayFooter() const;
    void setTodayCircle(bool on);
    bool todayCircle() const { return m_circle; }
    // The footer's caption before today's date ("Dnes:").
    void setFooterCaption(const QString& caption);
    QLabel* footer() const { return m_footer; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Day names, the footer's date and the month in the language of the
    // program rather than the system's.
    void setLanguageLocale(const QLocale& locale);

signals:
    // A click anywhere in the calendar the user can pick with: a day or the
    // month navigation arrows.
    void calendarClicked();

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateFooter();
    // Shrinks the type of the day names where the longest would not fit
    // its column ("sam." beside the week numbers).
    void fitDayNames();

    QLabel* m_footer;
    QString m_caption;
    bool m_circle = false;
};
