#pragma once

#include "support/TestEnvironment.h"

#include <QString>
#include <QWidget>
#include <memory>

#include "record/TFormHlavni.h"

// A registered main window (and a bare start window) whose MemoMajitel
// holds the owner "Jan", enabled: the detail windows open for editing.
class DetailWindowTest : public TessaroTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TFormHlavni& main() { return *m_main; }
    // Owner text and whether MemoMajitel is enabled (editing) or not.
    void setOwner(const QString& owner, bool editable = true);
    // DataFolder + "Jan" + suffix.
    static QString ownerFile(const QString& suffix, const QString& owner = QStringLiteral("Jan"));
    static void store(const QString& suffix, const QByteArray& bytes);
    static bool exists(const QString& suffix);
    // A file that is there but cannot be read.
    static void storeUnreadable(const QString& suffix);
    // A folder where the file must be written.
    static void blockWithFolder(const QString& suffix);

private:
    std::unique_ptr<QWidget> m_start;
    std::unique_ptr<TFormHlavni> m_main;
};

bool isBold(const QWidget* widget);
// Types text as the user would, "\n" pressing Enter.
void typeInto(QWidget* widget, const QString& text);
