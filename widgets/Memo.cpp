#include "widgets/Memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextDocument>

MemoLine::MemoLine(QWidget* parent) : QLineEdit(parent) {
    // textEdited comes for user edits only, before textChanged, so m_current
    // still holds the text before the edit: an edit that grows the text
    // past the limit is undone. Text set by code is never checked.
    // The signal may carry a stale copy after a revert; read the state itself.
    connect(this, &QLineEdit::textChanged, this, [this] {
        m_current = text();
        // Setting the text puts the cursor at its end; a long name would
        // then show only its tail. Typing marks the field modified.
        if (!isModified() && !hasFocus())
            setCursorPosition(0);
    });
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_limit > 0 && text.size() > m_limit && text.size() > m_current.size()) {
            const int cursor = qMax(0, cursorPosition() - int(text.size() - m_current.size()));
            setText(m_current);
            setCursorPosition(cursor);
            setModified(true); // still the user's edit: the cursor stays
        }
    });
}

void MemoLine::setTypingLimit(int limit) {
    m_limit = limit;
}

MemoText::MemoText(QWidget* parent) : QPlainTextEdit(parent) {}

void MemoText::setTypingLimit(int limit) {
    m_limit = limit;
}

qreal MemoText::documentMargin() const {
    return document()->documentMargin();
}

void MemoText::setDocumentMargin(qreal margin) {
    document()->setDocumentMargin(margin);
}

Qt::Alignment MemoText::alignment() const {
    return document()->defaultTextOption().alignment();
}

void MemoText::setAlignment(Qt::Alignment alignment) {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

QStringList MemoText::lines() const {
    const QString t = toPlainText();
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

int MemoText::room() const {
    if (m_limit <= 0)
        return INT_MAX;
    const int selected = textCursor().selectedText().size();
    return m_limit - (toPlainText().size() - selected);
}

void MemoText::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !m_enterBreaksLine) {
        event->ignore();
        return;
    }
    const QString typed = event->text();
    const bool inserts = !typed.isEmpty() && (typed.at(0).isPrint() || event->key() == Qt::Key_Return ||
                                              event->key() == Qt::Key_Enter);
    if (inserts && room() < 1)
        return;
    QPlainTextEdit::keyPressEvent(event);
}

void MemoText::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText())
        return;
    QString text = source->text();
    const int space = room();
    if (space <= 0)
        return;
    if (text.size() > space)
        text.truncate(space);
    textCursor().insertText(text);
}
