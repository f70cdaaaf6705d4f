#pragma once

#include "detect/MessageBoxes.h"
#include "detect/TFormHlavni.h"
#include "detect/TFormPrubeh.h"
#include "detect/platform/FixtureFile.h"
#include "detect/platform/FixtureOsVersion.h"
#include "detect/platform/FixtureRegistry.h"
#include "detect/platform/FixtureWmi.h"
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

// The utility's two windows over fixture sources.
struct Utility {
    explicit Utility(const detect::FixtureFile& file) : Utility(file, nullptr) {}
    // wmiSource: the management classes from elsewhere (a slow source).
    Utility(const detect::FixtureFile& file, detect::WmiSource* wmiSource)
        : wmi(file), registry(file), os(file),
          hlavni(detect::DetectionSources{wmiSource ? wmiSource : &wmi, &registry, &os}), prubeh(&hlavni) {
        hlavni.setProgressWindow(&prubeh);
    }
    detect::FixtureWmi wmi;
    detect::FixtureRegistry registry;
    detect::FixtureOsVersion os;
    detect::TFormHlavni hlavni;
    detect::TFormPrubeh prubeh;
};

// Waits until the window's detection or export has ended (its worker's
// reports handled); fails the test when it does not end.
void finishWork(const detect::TFormHlavni& window);
// Clicks the main window's button by name, then waits for the work it began.
void clickAndFinish(detect::TFormHlavni& window, const char* button);

// Each test works in a fresh current folder (where the export writes),
// with scripted boxes and a recorded end of the program.
class DetectTest : public TessaroTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedBoxes& boxes() { return *m_boxes; }
    // The real message boxes from here on, for a test that presses keys in
    // them (tests/support's whenMessageBoxShown).
    void useRealBoxes();
    QString workFolder() const { return m_work; }
    int terminations() const { return m_terminations; }

public:
    static detect::FixtureFile janNovak();
    static QString fixturePath(const QString& name);

private:
    ScriptedBoxes* m_boxes = nullptr;
    QString m_work;
    QString m_previousFolder;
    int m_terminations = 0;
};
