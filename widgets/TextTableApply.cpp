#include "widgets/TextTableApply.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

namespace {

QObject* findControl(QWidget* root, const QString& name) {
    if (name.isEmpty() || root->objectName() == name)
        return root;
    if (auto* widget = root->findChild<QWidget*>(name))
        return widget;
    return root->findChild<QAction*>(name);
}

void setCaption(QObject* object, const QString& text) {
    if (auto* action = qobject_cast<QAction*>(object)) {
        action->setText(text);
        return;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return;
    // A menu is a popup window; its caption is its title in the menu bar.
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
        menu->setTitle(text);
    } else if (widget->isWindow()) {
        widget->setWindowTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(text);
    } else {
        // A tab page: its caption is the tab's text.
        for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
            if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
                const int index = tabs->indexOf(widget);
                if (index >= 0)
                    tabs->setTabText(index, text);
                return;
            }
        }
        widget->setWindowTitle(text);
    }
}

// Qt shows a tool tip as rich text when it looks like markup: a hint from a
// language file is escaped then, so that it shows as it stands (no bold, no
// link, no image loaded). A status tip is always plain.
QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() + QStringLiteral("</p>");
}

} // namespace

void applyText(QWidget* root, const QString& control, TextProperty property, const QString& text) {
    applyTextTo(findControl(root, control), property, text);
}

void applyTextTo(QObject* object, TextProperty property, const QString& text) {
    if (!object)
        return;
    switch (property) {
    case TextProperty::Caption:
        setCaption(object, text);
        break;
    case TextProperty::Hint:
        if (auto* action = qobject_cast<QAction*>(object)) {
            action->setToolTip(plainToolTip(text));
            action->setStatusTip(text);
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            widget->setToolTip(plainToolTip(text));
            widget->setStatusTip(text);
        }
        break;
    case TextProperty::Held:
        break;
    }
}

QHash<QString, QString> applyTextTable(QWidget* root, TextTable table, const LanguageFile& file) {
    QHash<QString, QString> texts;
    for (const TextEntry& entry : table) {
        const QString key = QString::fromUtf8(entry.key);
        const QString text = file.text(QString::fromUtf8(entry.section), key, QString::fromUtf8(entry.czech));
        texts.insert(key, text);
        if (entry.property != TextProperty::Held)
            applyText(root, QString::fromUtf8(entry.control), entry.property, text);
    }
    return texts;
}
