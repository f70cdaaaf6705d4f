/*
 * Sets up and tears down every detect test. Each test gets scripted message boxes, a recorded end
 * of the program, and a fresh work folder as its current folder. The helpers below wait for the
 * main window's work to end. SetUp keeps a raw pointer to the installed ScriptedBoxes, and
 * useRealBoxes clears it, so TearDown checks for unused answers only in tests that stayed
 * scripted.
 */
#include "DetectTest.h"

#include "support/Controls.h"

#include "detect/Termination.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

QMessageBox::StandardButton ScriptedBoxes::show(QWidget*, const detect::MessageRequest& request) {
    // Every request is recorded before it is answered, so a test can read all boxes afterwards. A
    // queued answer wins. Without one, an unexpected box fails the test unless answerAll is on,
    // and it then gives No when the box offers No, otherwise Ok.
    m_shown.append(request);
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    if (!m_answerAll)
        ADD_FAILURE() << "Unexpected message box \"" << request.title.toStdString()
                      << "\": " << request.text.toStdString();
    return request.buttons.testFlag(QMessageBox::No) ? QMessageBox::No : QMessageBox::Ok;
}

void DetectTest::SetUp() {
    TessaroTest::SetUp();
    auto boxes = std::make_unique<ScriptedBoxes>();
    m_boxes = boxes.get();
    detect::MessageBoxes::install(std::move(boxes));
    detect::Termination::reset([this] { ++m_terminations; });
    m_work = TestEnv::home() + QStringLiteral("/work");
    QDir().mkpath(m_work);
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_work);
}

void DetectTest::useRealBoxes() {
    detect::MessageBoxes::install(nullptr);
    m_boxes = nullptr;
}

void DetectTest::TearDown() {
    if (m_boxes) {
        EXPECT_EQ(m_boxes->pendingAnswers(), 0) << "message answers left unused";
    }
    QDir::setCurrent(m_previousFolder);
    // After the test, any box still raised answers itself without a failure.
    auto boxes = std::make_unique<ScriptedBoxes>();
    boxes->setAnswerAll(true);
    detect::MessageBoxes::install(std::move(boxes));
    detect::Termination::reset([] {});
    TessaroTest::TearDown();
}

QString DetectTest::fixturePath(const QString& name) {
    return TestEnv::fixture(QStringLiteral("hwlist/") + name);
}

detect::FixtureFile DetectTest::janNovak() {
    return detect::FixtureFile::load(fixturePath(QStringLiteral("HWList_Jan Novak.wmi")));
}

void finishWork(const detect::TFormHlavni& window) {
    // A bound against a hang only: the fixture sources answer at once.
    if (!QTest::qWaitFor([&window] { return !window.working(); }, 60000))
        ADD_FAILURE() << "The detection or export did not end";
}

void clickAndFinish(detect::TFormHlavni& window, const char* button) {
    control<QPushButton>(window, button)->click();
    finishWork(window);
}
