#pragma once

#include "ScriptedServices.h"

#include <QString>
#include <gtest/gtest.h>

// The folders a test works in; all below one temporary folder per process.
namespace TestEnv {
QString root();
QString home();
QString dataBase();      // stands where the user's application data would
QString documentsBase(); // personal documents
QString desktop();
QString programFolder();   // holds copies of the shipped language files
QString dataFolder();      // dataBase() + "/Tessaro/"
QString documentsFolder(); // documentsBase() + "/Tessaro/"
QString fixture(const QString& name);
} // namespace TestEnv

// Base fixture: empties the folders before each test, installs scripted
// services and fails the test when a scripted answer was left unused.
class TessaroTest : public ::testing::Test {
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

// Helpers for files in tests.
void writeFileBytes(const QString& path, const QByteArray& bytes);
QByteArray readFileBytes(const QString& path);
// Every file below a folder, relative, sorted; with their bytes.
QMap<QString, QByteArray> snapshotTree(const QString& folder);
