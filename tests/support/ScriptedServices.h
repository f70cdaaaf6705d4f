#pragma once

#include "widgets/DialogService.h"
#include "widgets/MessageService.h"
#include "widgets/ShellService.h"

#include <QAbstractButton>
#include <QList>
#include <QQueue>
#include <QStringList>
#include <QUrl>
#include <functional>

// Records every message box and answers from a queue. A box with no answer
// queued fails the running test and is answered with Cancel (or the only
// button), so a test never hangs on it.
class ScriptedMessages : public MessageService {
public:
    QMessageBox::StandardButton show(QWidget* parent, const MessageRequest& request) override;

    void answer(QMessageBox::StandardButton button) { m_answers.enqueue({button, {}}); }
    // The next box is the real QMessageBox of the program, answered by
    // keys(box) once it is shown (see pressInBox). A box that keys leaves
    // open fails the test and is closed, answered with NoButton.
    void answerInRealBox(std::function<void(QMessageBox&)> keys) { m_answers.enqueue({{}, std::move(keys)}); }
    // Lets every box through with its default or only button; no failure.
    void setAnswerAll(bool on) { m_answerAll = on; }
    const QList<MessageRequest>& shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }
    // Runs while each box is up, before it is answered (what happens meanwhile).
    void setWhileShown(std::function<void(const MessageRequest&)> f) { m_whileShown = std::move(f); }
    int pendingAnswers() const { return int(m_answers.size()); }

private:
    struct Answer {
        QMessageBox::StandardButton button = QMessageBox::NoButton;
        std::function<void(QMessageBox&)> keys;
    };
    QQueue<Answer> m_answers;
    QList<MessageRequest> m_shown;
    bool m_answerAll = false;
    std::function<void(const MessageRequest&)> m_whileShown;
};

class ScriptedDialogs : public DialogService {
public:
    QString openFile(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFile(QWidget* parent, const FileDialogRequest& request) override;
    bool print(QWidget* parent, QPrinter& printer) override;
    bool hasPrinters() override { return m_hasPrinters; }

    // "" answers as a cancelled dialog.
    void answerFile(const QString& path) { m_files.enqueue(path); }
    // A confirmed print goes to this PDF file; "" answers as cancelled.
    void answerPrint(const QString& pdfPath) { m_prints.enqueue(pdfPath); }
    void setHasPrinters(bool has) { m_hasPrinters = has; }

    const QList<FileDialogRequest>& fileRequests() const { return m_fileRequests; }
    int printRequests() const { return m_printRequests; }
    int pendingAnswers() const { return int(m_files.size() + m_prints.size()); }

private:
    QString nextFile(const FileDialogRequest& request);
    QQueue<QString> m_files;
    QQueue<QString> m_prints;
    QList<FileDialogRequest> m_fileRequests;
    int m_printRequests = 0;
    bool m_hasPrinters = true;
};

class ScriptedShell : public ShellService {
public:
    bool openUrl(const QUrl& url) override;
    bool openFile(const QString& path) override;
    bool startNewInstance() override;

    QList<QUrl> urls;
    QStringList files;
    int newInstances = 0;
    // False: the desktop has no launcher, nothing opens.
    bool opens = true;
};

// Presses key in a shown message box as a user does: the key goes to the
// box's focused button. Returns whether the box is still open afterwards;
// a box that has closed gets no key.
bool pressInBox(QMessageBox& box, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The letter a button's caption underlines, as Qt's translation gives it
// ("&Ano" -> Qt::Key_A); Qt::Key_unknown when it has none.
Qt::Key mnemonicKey(const QAbstractButton* button);

// Types the underlined letter of each of the box's buttons without Alt,
// alone and with Shift, as a user still typing would. Returns whether the
// box is still open afterwards; a box whose buttons underline no letter
// fails the test, as it would show nothing.
bool typeLettersWithoutAlt(QMessageBox& box);

// Runs f once the next modal window (a QDialog or message box of our own)
// is active, e.g. to click its buttons; gives up after a few seconds.
void whenModalShown(std::function<void(QWidget*)> f);
// The same for a message box shown over another modal window: waits until
// the active modal window is a message box. Where none comes within 5 s the
// test fails and the modal window in the way is rejected, so the test ends
// instead of waiting for an answer nobody gives.
void whenMessageBoxShown(std::function<void(QMessageBox&)> f);
