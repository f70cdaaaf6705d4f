#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// A window's controls, actions and layouts by object name, found in one
// walk over it: for code that works on a form's controls without its
// generated class, which only the window's own source includes.
class FormControls {
public:
    explicit FormControls(const QWidget& window);

    // The object of that name; nullptr when the window has none.
    QObject* find(const QString& name) const { return m_objects.value(name); }
    // The object of that name and class. The code and its form are out of
    // step when there is none: the program stops, naming it.
    template <class T> T* get(const char* name) const {
        T* object = qobject_cast<T*>(find(QLatin1String(name)));
        if (!object)
            missing(name, T::staticMetaObject.className());
        return object;
    }

private:
    [[noreturn]] void missing(const char* name, const char* className) const;

    QString m_window;
    QHash<QString, QObject*> m_objects;
};
