#pragma once

#include "support/TestEnvironment.h"

#include <QString>
#include <ostream>

class QWidget;

// Readable values in failure messages.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

// Base of the start-up tests: a Czech user locale, no lasting windows
// registered, and the application's quit state cleared after a test that
// ended the program.
class AppTest : public TessaroTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Clears what ending the program leaves behind in this process (the queued
// exit and the quit flag, which would end every later modal loop at once).
void settleProgramEnd();

// While it lives, any modal window that appears fails the test and is
// closed, so a test of "nothing is asked" cannot hang.
class NoModalWindow {
public:
    NoModalWindow();
    ~NoModalWindow();

private:
    class QTimer* m_timer;
};

QString settingsPath();
QString dataFile(const QString& name);
// Types text into a widget key by key, as the user would.
void typeText(QWidget* widget, const QString& text);
void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
