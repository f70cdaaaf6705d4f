/*
 * Sets up and tears down the start-up tests, and supplies helpers that settle an ended program,
 * watch for modal windows and send keys.
 */
#include "AppTest.h"

#include "common/AppExit.h"
#include "core/start/LanguageSelection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

void AppTest::SetUp() {
    TessaroTest::SetUp();
    LanguageSelection::setUserLocaleOverride(QLocale(QLocale::Czech, QLocale::Czechia));
}

void AppTest::TearDown() {
    settleProgramEnd();
    LanguageSelection::setUserLocaleOverride(std::nullopt);
    TessaroTest::TearDown();
}

void settleProgramEnd() {
    if (!AppExit::terminated())
        return;
    QCoreApplication::sendPostedEvents();
    // exec() clears the quit flag when it starts and again when it returns.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    // The exit queued just above is what lets this call return instead of blocking the test.
    QCoreApplication::exec();
    AppExit::reset();
}

NoModalWindow::NoModalWindow() : m_timer(new QTimer) {
    m_timer->setInterval(10);
    // Every 10 ms any active modal widget is reported as a failure and closed, which ends its own
    // loop so the test can go on.
    QObject::connect(m_timer, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "Unexpected modal window " << modal->metaObject()->className();
            modal->close();
        }
    });
    m_timer->start();
}

NoModalWindow::~NoModalWindow() {
    delete m_timer;
}

QString settingsPath() {
    return TestEnv::dataFolder() + QStringLiteral("Settings.ini");
}

QString dataFile(const QString& name) {
    return TestEnv::dataFolder() + name;
}

void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers) {
    // Escape carries its control character as text, while other keys carry no text.
    const QString text = key == Qt::Key_Escape ? QString(QChar(0x1b)) : QString();
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(widget, &release);
}

void typeText(QWidget* widget, const QString& text) {
    // Only key presses are sent, each with key code 0 and the character as its text.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}
