/*
 * Writes a text description and pictures of a window into the folder named by an environment
 * variable, for comparing how the window looks. pathOf names each control by its chain of object
 * names up to the window, and captionOf picks the visible text for each widget kind. describe
 * assembles the title and geometry, the Tab focus order, and a sorted list of widgets and actions.
 * keepWindowShots grabs the window once, then once for each visible page of each tab widget,
 * putting each tab widget back on its earlier page.
 */
#include "support/WindowShots.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace {

// A control's name under the window; an unnamed one by its class and its
// place among its siblings.
QString pathOf(const QObject* object, const QObject* window) {
    // Walks up from the object and prepends each part, so the path reads outermost first, for
    // example "page/edit". A null parent also ends the walk.
    QStringList parts;
    for (const QObject* o = object; o && o != window; o = o->parent()) {
        QString part = o->objectName();
        // An unnamed object becomes class#index, its index among its parent's children, for
        // example "QLabel#3". An unnamed object without a parent gives an empty part.
        if (part.isEmpty() && o->parent()) {
            part = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char('#') +
                   QString::number(o->parent()->children().indexOf(const_cast<QObject*>(o)));
        }
        parts.prepend(part);
    }
    return parts.join(QLatin1Char('/'));
}

QString captionOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return box->title();
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return line->text();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->toPlainText();
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget)) {
        QStringList titles;
        for (int i = 0; i < tabs->count(); ++i)
            titles << tabs->tabText(i) + (tabs->isTabVisible(i) ? QString() : QStringLiteral(" (hidden)"));
        return titles.join(QLatin1Char('|'));
    }
    return QString();
}

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString describe(QWidget* window) {
    QStringList out;
    out << QStringLiteral("window \"%1\" %2").arg(window->windowTitle(), rectText(window->geometry()));
    out << QStringLiteral("tab order:");
    // Follows the focus chain from the window until it comes back around. Only widgets that accept
    // Tab focus are listed, in the order Tab visits them.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            out << QStringLiteral("  %1%2%3")
                       .arg(pathOf(w, window), w->isVisibleTo(window) ? QString() : QStringLiteral(" hidden"),
                            w->isEnabled() ? QString() : QStringLiteral(" disabled"));
    QStringList controls;
    for (const QWidget* w : window->findChildren<QWidget*>())
        controls << QStringLiteral("  %1 %2 %3%4%5 font[%6] \"%7\" tip \"%8\" status \"%9\"")
                        .arg(pathOf(w, window), QString::fromLatin1(w->metaObject()->className()),
                             rectText(w->geometry()), w->isHidden() ? QStringLiteral(" hidden") : QString(),
                             w->isEnabled() ? QString() : QStringLiteral(" disabled"), w->font().toString(),
                             captionOf(w), w->toolTip(), w->statusTip());
    for (const QAction* a : window->findChildren<QAction*>())
        controls << QStringLiteral("  %1 action%2%3 \"%4\" tip \"%5\" status \"%6\"")
                        .arg(pathOf(a, window), a->isVisible() ? QString() : QStringLiteral(" hidden"),
                             a->isEnabled() ? QString() : QStringLiteral(" disabled"), a->text(),
                             a->toolTip(), a->statusTip());
    // Sorting by the leading path makes the list independent of the order findChildren returns, so
    // two outputs compare line by line.
    std::sort(controls.begin(), controls.end());
    out << QStringLiteral("controls:") << controls;
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace

void keepWindowShots(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("TESSARO_WINDOW_SHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // A caret that blinks would make two pictures of one window differ.
    QApplication::setCursorFlashTime(0);
    const QString base = folder + QLatin1Char('/') + name;
    // Pending events are processed so that layout and painting are current before describing and
    // grabbing.
    QApplication::processEvents();
    QFile text(base + QStringLiteral(".txt"));
    if (text.open(QIODevice::WriteOnly))
        text.write(describe(window).toUtf8());
    window->grab().save(base + QStringLiteral(".png"));
    const QList<QTabWidget*> tabWidgets = window->findChildren<QTabWidget*>();
    for (QTabWidget* tabs : tabWidgets) {
        const int current = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            // Each visible page is made current and repainted before the grab, giving for example
            // name-page_tabs-2.png, with '/' in the tab widget's path turned into '_'.
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            window->grab().save(
                QStringLiteral("%1-%2-%3.png")
                    .arg(base, pathOf(tabs, window).replace(QLatin1Char('/'), QLatin1Char('_')))
                    .arg(i));
        }
        // Restores the page shown before, so later grabs and the caller see the window unchanged.
        tabs->setCurrentIndex(current);
    }
    QApplication::processEvents();
}
