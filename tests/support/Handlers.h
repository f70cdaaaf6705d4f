#pragma once

#include <QMetaObject>
#include <QObject>
#include <gtest/gtest.h>

// Runs a window's handler slot by its name, as the control's signal does.
// The windows keep their handlers private; a test reaches one directly only
// to show what the handler itself refuses (its control disabled or hidden).
inline void runHandler(QObject& window, const char* handler) {
    EXPECT_TRUE(QMetaObject::invokeMethod(&window, handler)) << "no handler " << handler;
}

// The same for the handlers that take their slot's index.
inline void runHandler(QObject& window, const char* handler, int slot) {
    EXPECT_TRUE(QMetaObject::invokeMethod(&window, handler, Q_ARG(int, slot))) << "no handler " << handler;
}
