#pragma once

#include <QObject>
#include <QString>
#include <gtest/gtest.h>
#include <stdexcept>

// A control of a window by its object name and type. The windows keep their
// controls private; a test reaches them as a user would find them. A missing
// control fails the test instead of handing on a null pointer.
template <class T> T* control(const QObject& window, const char* name) {
    T* found = window.findChild<T*>(QLatin1String(name));
    if (!found) {
        ADD_FAILURE() << "no control " << name << " of that type in " << window.objectName().toStdString();
        throw std::logic_error(std::string("missing control ") + name);
    }
    return found;
}
