#include "widgets/FormControls.h"

#include <QWidget>

FormControls::FormControls(const QWidget& window) : m_window(window.objectName()) {
    // Names a form gives are its own; of any other name the first is kept.
    for (QObject* object : window.findChildren<QObject*>())
        if (!object->objectName().isEmpty() && !m_objects.contains(object->objectName()))
            m_objects.insert(object->objectName(), object);
}

void FormControls::missing(const char* name, const char* className) const {
    qFatal("%s has no %s named %s", qPrintable(m_window), className, name);
}
