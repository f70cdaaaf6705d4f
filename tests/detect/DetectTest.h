#pragma once

#include "detect/MessageBoxes.h"
#include "detect/platform/FixtureFile.h"
#include "support/TestEnvironment.h"

#include <QQueue>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Records the utility's message boxes and answers them from a queue; a box
// nobody expected fails the test.
class ScriptedBoxes : public detect::MessageBoxes {
public:
    QMessageBox::StandardButton show(QWidget* parent, const detect::MessageRequest& request) override;

    void answer(QMessageBox::StandardButton button) { m_answers.enqueue(button); }
    void setAnswerAll(bool on) { m_answerAll = on; }
    const QList<detect::MessageRequest>& shown() const { return m_shown; }
    int pendingAnswers() const { return int(m_answers.size()); }

private:
    QQueue<QMessageBox::StandardButton> m_answers;
    QList<detect::MessageRequest> m_shown;
    bool m_answerAll = false;
};

// Each test works in a fresh current folder (where the export writes),
// with scripted boxes and a recorded end of the program.
class DetectTest : public TessaroTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedBoxes& boxes() { return *m_boxes; }
    QString workFolder() const { return m_work; }
    int terminations() const { return m_terminations; }

    static detect::FixtureFile janNovak();
    static QString fixturePath(const QString& name);

private:
    ScriptedBoxes* m_boxes = nullptr;
    QString m_work;
    QString m_previousFolder;
    int m_terminations = 0;
};
