#pragma once

#include "common/Notices.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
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

// A warning the layers below the windows raised (Notices).
struct Notice {
    QString title;
    QString text;
};

// Base fixture of the tests without windows: empties the folders before
// each test, sets the folder overrides, Czech as the chosen language, the
// clock free and a Czech system locale, and records every notice.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    const QList<Notice>& notices() const { return m_notices; }

private:
    QList<Notice> m_notices;
};

// Helpers for files in tests.
void writeFileBytes(const QString& path, const QByteArray& bytes);
QByteArray readFileBytes(const QString& path);
// Every file below a folder, relative, sorted; with their bytes.
QMap<QString, QByteArray> snapshotTree(const QString& folder);
// Everything beside the two folders in their parents that the user did not
// have there (the folders themselves and the writer lock): staging folders,
// hidden copies, journals.
QStringList besideFolders();
