#include "common/Memo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QValidator>

namespace {

// Refuses edits that grow the text past the limit. setText() clears the
// undo history, so a validation without history is text set by code, which
// is never cut; a longer text set by code can still be shortened. QLineEdit
// has already taken the edit when it asks, so the length before it is kept.
class LengthValidator : public QValidator {
public:
    LengthValidator(int limit, QLineEdit* edit)
        : QValidator(edit), m_limit(limit), m_edit(edit), m_before(edit->text().size()) {
        connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { m_before = text.size(); });
    }
    State validate(QString& input, int&) const override {
        if (!m_edit->isUndoAvailable())
            return Acceptable;
        return input.size() <= m_limit || input.size() <= m_before ? Acceptable : Invalid;
    }

private:
    int m_limit;
    QLineEdit* m_edit;
    qsizetype m_before;
};

} // namespace

MemoLine::MemoLine(QWidget* parent) : QLineEdit(parent) {}

void MemoLine::setTypingLimit(int limit) {
    m_limit = limit;
    delete validator();
    setValidator(limit > 0 ? new LengthValidator(limit, this) : nullptr);
}

MemoText::MemoText(QWidget* parent) : QPlainTextEdit(parent) {}

void MemoText::setTypingLimit(int limit) {
    m_limit = limit;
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
