#pragma once

#include "record/TFormHlavni.h"
#include "support/TestEnvironment.h"

#include <QString>
#include <memory>
#include <ostream>

class QWidget;

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

// A registered main window whose MemoMajitel holds an owner, for the owner
// detail windows: editing (field enabled) or viewing (field disabled).
class DetailWindowTest : public TessaroTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TFormHlavni& main() { return *m_main; }
    void setOwner(const QString& owner, bool editable);
    // DataFolder + "Jan" + suffix.
    static QString ownerFile(const QString& suffix);

    std::unique_ptr<QWidget> m_start;
    std::unique_ptr<TFormHlavni> m_main;
};

bool isBold(const QWidget* widget);
void setBoldState(QWidget* widget, bool bold);
// Sends a key press to whatever has the focus in the window.
void pressKeyInWindow(QWidget* window, int key);
