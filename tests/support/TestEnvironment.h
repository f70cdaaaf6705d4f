#pragma once

#include "ScriptedServices.h"
#include "support/core/CoreEnvironment.h"

// Base fixture of the tests with windows: what CoreTest does, then scripted
// services installed, hints on, no internet and warnings shown as boxes; a
// scripted answer left unused fails the test.
class TessaroTest : public CoreTest {
protected:
    void SetUp() override;
    void TearDown() override;

    ScriptedMessages& messages() { return *m_messages; }
    ScriptedDialogs& dialogs() { return *m_dialogs; }
    ScriptedShell& shell() { return *m_shell; }

private:
    ScriptedMessages* m_messages = nullptr;
    ScriptedDialogs* m_dialogs = nullptr;
    ScriptedShell* m_shell = nullptr;
};
