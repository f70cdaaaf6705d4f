#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>

// Text fields. A character limit applies to typing and pasting only: text
// set by code (loading, importing) is never cut.

// A single-line field. Text set by code while the field has no focus is
// shown from its start, as a name is read from the left.
class MemoLine : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(int typingLimit READ typingLimit WRITE setTypingLimit)
public:
    explicit MemoLine(QWidget* parent = nullptr);
    void setTypingLimit(int limit); // 0: no limit
    int typingLimit() const { return m_limit; }

private:
    int m_limit = 0;
    QString m_current;
};

// A field of several lines; "\n" between lines inside the widget.
class MemoText : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int typingLimit READ typingLimit WRITE setTypingLimit)
    Q_PROPERTY(bool enterBreaksLine READ enterBreaksLine WRITE setEnterBreaksLine)
    // The document's margin and the lines' alignment, for a Designer form.
    Q_PROPERTY(qreal documentMargin READ documentMargin WRITE setDocumentMargin)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
public:
    explicit MemoText(QWidget* parent = nullptr);
    void setTypingLimit(int limit); // 0: no limit
    int typingLimit() const { return m_limit; }
    QString text() const { return toPlainText(); }
    void setText(const QString& text) { setPlainText(text); }
    QStringList lines() const;
    // A field one line high whose stored value must not end in a line
    // break: Enter is left to the window (it moves the focus on) and never
    // inserted.
    void setEnterBreaksLine(bool on) { m_enterBreaksLine = on; }
    bool enterBreaksLine() const { return m_enterBreaksLine; }
    qreal documentMargin() const;
    void setDocumentMargin(qreal margin);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment alignment);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    int room() const;
    int m_limit = 0;
    bool m_enterBreaksLine = true;
};
