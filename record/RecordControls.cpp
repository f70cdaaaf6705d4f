/*
 * Reads or writes a memo's text by checking at run time whether the widget is a single-line or a
 * plain-text editor.
 */
#include "record/RecordControls.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace RecordControls {

QString text(const QWidget* memo) {
    if (auto* line = qobject_cast<const QLineEdit*>(memo))
        return line->text();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(memo))
        return text->toPlainText();
    // Any other widget, or null, reads as an empty string.
    return QString();
}

void setText(QWidget* memo, const QString& text) {
    // Any other widget, or null, is left untouched.
    if (auto* line = qobject_cast<QLineEdit*>(memo))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(memo))
        plain->setPlainText(text);
}

} // namespace RecordControls
