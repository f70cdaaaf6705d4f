#include "ScriptedServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

QMessageBox::StandardButton ScriptedMessages::show(QWidget* parent, const MessageRequest& request) {
    m_shown.append(request);
    // The hook runs before any answer is taken and for every box: queued, real or unexpected.
    if (m_whileShown)
        m_whileShown(request);
    if (!m_answers.isEmpty()) {
        const Answer answer = m_answers.dequeue();
        if (!answer.keys)
            return answer.button;
        // Armed before runMessageBox because that call blocks in the box's own event loop. The
        // timer fires inside that loop. If keys leaves the box open, done(NoButton) ends the loop
        // so that show can return.
        whenModalShown([keys = answer.keys](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                ADD_FAILURE() << "The modal window is no message box";
                return;
            }
            keys(*box);
            if (box->isVisible()) {
                ADD_FAILURE() << "The message box was left open";
                box->done(QMessageBox::NoButton);
            }
        });
        return runMessageBox(parent, request);
    }
    // An unqueued box fails the test unless answer-all is on. Either way a button is picked so the
    // caller never waits.
    if (!m_answerAll)
        ADD_FAILURE() << "Unexpected message box \"" << request.title.toStdString()
                      << "\": " << request.text.toStdString();
    // Fallback order is the request's default, then Cancel, then No, then Ok; for example, Yes|No
    // with no default gives No.
    if (request.defaultButton != QMessageBox::NoButton)
        return request.defaultButton;
    if (request.buttons.testFlag(QMessageBox::Cancel))
        return QMessageBox::Cancel;
    if (request.buttons.testFlag(QMessageBox::No))
        return QMessageBox::No;
    return QMessageBox::Ok;
}

// The request is recorded even when the queue is empty. An empty queue fails the test and returns
// an empty string, the same answer as a cancelled dialog.
QString ScriptedDialogs::nextFile(const FileDialogRequest& request) {
    m_fileRequests.append(request);
    if (m_files.isEmpty()) {
        ADD_FAILURE() << "Unexpected file dialog \"" << request.title.toStdString() << "\"";
        return QString();
    }
    return m_files.dequeue();
}

QString ScriptedDialogs::openFile(QWidget*, const FileDialogRequest& request) {
    return nextFile(request);
}
QString ScriptedDialogs::saveFile(QWidget*, const FileDialogRequest& request) {
    return nextFile(request);
}

// Every request is counted. A queued empty path cancels; a non-empty one turns the printer into a
// PDF writer to that file.
bool ScriptedDialogs::print(QWidget*, QPrinter& printer) {
    ++m_printRequests;
    if (m_prints.isEmpty()) {
        ADD_FAILURE() << "Unexpected print dialog";
        return false;
    }
    const QString pdf = m_prints.dequeue();
    if (pdf.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    return true;
}

bool ScriptedShell::openUrl(const QUrl& url) {
    urls.append(url);
    return opens;
}
bool ScriptedShell::openFile(const QString& path) {
    files.append(path);
    return opens;
}
bool ScriptedShell::startNewInstance() {
    ++newInstances;
    return true;
}

bool pressInBox(QMessageBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!box.isVisible())
        return false;
    // Alt with a letter is a shortcut of the active window only, and of its
    // window as the platform sees it: the widget may count as active a
    // moment before its window has the focus.
    if (QApplication::activeWindow() != &box)
        box.activateWindow();
    // Waits both for the widget to be active and for the platform's focus window to be the box. A
    // timeout only records a failure; the key is still sent.
    if (!QTest::qWaitForWindowActive(&box) ||
        !QTest::qWaitFor([&box] { return QGuiApplication::focusWindow() == box.windowHandle(); }))
        ADD_FAILURE() << "The message box did not become active";
    QWidget* focused = box.focusWidget();
    // Without a focused child, the box itself receives the key.
    QTest::keyClick(focused ? focused : &box, key, modifiers);
    // A mnemonic clicks its button animated: the button shows pressed and
    // is clicked a moment later.
    const auto pressed = [&box] {
        const QList<QAbstractButton*> buttons = box.buttons();
        return std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) { return b->isDown(); });
    };
    QElapsedTimer clock;
    clock.start();
    // Polls every 10 ms, for at most 5 s, while a button still shows pressed, so the returned
    // state is the one after the delayed click.
    while (box.isVisible() && pressed() && clock.elapsed() < 5000)
        QTest::qWait(10);
    return box.isVisible();
}

Qt::Key mnemonicKey(const QAbstractButton* button) {
    // A null button or a caption with no mnemonic gives an empty sequence and so Key_unknown.
    const QKeySequence mnemonic = button ? QKeySequence::mnemonic(button->text()) : QKeySequence();
    return mnemonic.isEmpty() ? Qt::Key_unknown : mnemonic[0].key();
}

bool typeLettersWithoutAlt(QMessageBox& box) {
    QList<Qt::Key> letters;
    for (const QAbstractButton* button : box.buttons()) {
        if (const Qt::Key letter = mnemonicKey(button); letter != Qt::Key_unknown)
            letters.append(letter);
    }
    if (letters.isEmpty())
        ADD_FAILURE() << "No button of the box underlines a letter";
    // Each letter is pressed plain, then with Shift. The first press after which the box is closed
    // stops the loop with false.
    for (const Qt::Key letter : std::as_const(letters)) {
        for (const Qt::KeyboardModifiers modifiers : {Qt::NoModifier, Qt::ShiftModifier}) {
            if (!pressInBox(box, letter, modifiers))
                return false;
        }
    }
    return box.isVisible();
}

void whenMessageBoxShown(std::function<void(QMessageBox&)> f) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    // Until the active modal widget is a message box, and while under 5 s have passed, each tick
    // returns and polls again. The first tick that stops releases the timer and the clock.
    QObject::connect(timer, &QTimer::timeout, [timer, clock, f]() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box && clock->elapsed() <= 5000)
            return;
        timer->stop();
        timer->deleteLater();
        delete clock;
        if (box) {
            // f may close or delete the box; the QPointer turns null in that case instead of
            // dangling.
            const QPointer<QMessageBox> shown(box);
            f(*box);
            // Left open, it would wait for an answer nobody gives.
            if (shown && shown->isVisible()) {
                ADD_FAILURE() << "The message box is still open";
                shown->done(QMessageBox::Cancel);
            }
            return;
        }
        ADD_FAILURE() << "No message box appeared";
        // Rejecting whatever modal dialog is in the way ends its event loop.
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
    timer->start();
}

void whenModalShown(std::function<void(QWidget*)> f) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, f]() {
        // Any active modal widget counts here, and a timeout closes nothing.
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            f(modal);
        } else if (clock->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "No modal window appeared";
        }
    });
    timer->start();
}
