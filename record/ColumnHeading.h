#pragma once

#include <QLabel>
#include <QList>

class QWidget;

// A one-line heading whose parts are separated by bars ("Size:     |Speed:
// |Cache:"). The caption stays the text as read; a widening moves every
// part from the first bar on to the right by that many pixels, so the
// first column may take the room the row would otherwise leave empty.
class ColumnHeadingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ColumnHeadingLabel(QWidget* parent = nullptr);
    void setWidening(int pixels);
    int widening() const { return m_widening; }
    // The x of each part's start within the label, the first part at the
    // contents' left edge.
    QList<int> partStarts() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_widening = 0;
};

// A row of controls under such a heading: the first control starts under
// the heading's start, each further one at its bar, so the columns follow
// the heading in any language. Each control but the last ends just before
// the next bar; the last keeps its width. Controls share the heading's
// parent.
void alignColumnsToHeading(const QLabel* heading, const QList<QWidget*>& columns, int gap = 3);
