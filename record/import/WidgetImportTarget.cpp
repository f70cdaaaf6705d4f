/*
 * Sets window controls by name during an import. Each call finds the control under the root, casts
 * it to the kind the call needs, and silently does nothing when no control matches or the cast
 * fails.
 */
#include "record/import/WidgetImportTarget.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

// findChild searches recursively, so a control inside nested panels is still found by its
// objectName.
QWidget* WidgetImportTarget::find(const QString& control) const {
    return m_root->findChild<QWidget*>(control);
}

void WidgetImportTarget::setText(const QString& control, const QString& text) {
    QWidget* widget = find(control);
    // A line edit gets setText and a plain text edit setPlainText; a control of any other kind is
    // left unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        line->setText(text);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->setPlainText(text);
}

void WidgetImportTarget::setChecked(const QString& control, bool checked) {
    if (auto* button = qobject_cast<QAbstractButton*>(find(control)))
        button->setChecked(checked);
}

void WidgetImportTarget::selectItem(const QString& control, int index) {
    auto* combo = qobject_cast<QComboBox*>(find(control));
    // An index below zero or past the last item leaves the current selection unchanged.
    if (combo && index >= 0 && index < combo->count())
        combo->setCurrentIndex(index);
}

void WidgetImportTarget::setDate(const QString& control, const QDate& date) {
    if (auto* edit = qobject_cast<QDateTimeEdit*>(find(control)))
        edit->setDate(date);
}

void WidgetImportTarget::setVisible(const QString& control, bool visible) {
    if (QWidget* widget = find(control))
        widget->setVisible(visible);
}
