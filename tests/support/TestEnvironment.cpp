#include "TestEnvironment.h"

#include "widgets/HintFilter.h"
#include "widgets/platform/Connectivity.h"

#include <QLocale>

void TessaroTest::SetUp() {
    CoreTest::SetUp();
    // A language chosen by an earlier test set the default locale.
    QLocale::setDefault(QLocale::system());
    Notices::setSink(&showNoticeBox);
    Hints::setEnabled(true);
    setInternetConnectedOverride(false);

    auto messages = std::make_unique<ScriptedMessages>();
    auto dialogs = std::make_unique<ScriptedDialogs>();
    auto shell = std::make_unique<ScriptedShell>();
    m_messages = messages.get();
    m_dialogs = dialogs.get();
    m_shell = shell.get();
    MessageService::install(std::move(messages));
    DialogService::install(std::move(dialogs));
    ShellService::install(std::move(shell));
}

void TessaroTest::TearDown() {
    EXPECT_EQ(m_messages->pendingAnswers(), 0) << "message answers left unused";
    EXPECT_EQ(m_dialogs->pendingAnswers(), 0) << "dialog answers left unused";
    // Keep scripted services installed: a window closing after the test may
    // still ask; a fresh set comes with the next SetUp.
    auto messages = std::make_unique<ScriptedMessages>();
    messages->setAnswerAll(true);
    MessageService::install(std::move(messages));
    DialogService::install(std::make_unique<ScriptedDialogs>());
    ShellService::install(std::make_unique<ScriptedShell>());
    CoreTest::TearDown();
}
