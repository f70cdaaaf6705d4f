#pragma once

#include "app/WindowWiring.h"
#include "record/TFormHlavni.h"
#include "support/TestEnvironment.h"

#include <QString>
#include <memory>
#include <ostream>

class QWidget;

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

// A registered and wired main window whose MemoMajitel holds an owner, for
// the owner detail windows: editing (field enabled) or viewing (field
// disabled).
class DetailWindowTest : public TessaroTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TFormHlavni& main() { return *m_main; }
    // Connects a detail window made here to the main window, as opening it
    // from the main window does.
    template <class Window> void wire(Window& window) { WindowWiring::connectOwnerWindow(*m_main, window); }
    void setOwner(const QString& owner, bool editable = true);
    // DataFolder + owner + suffix.
    static QString ownerFile(const QString& suffix, const QString& owner = QStringLiteral("Jan"));
    // Files of the owner "Jan".
    static void store(const QString& suffix, const QByteArray& bytes);
    static bool exists(const QString& suffix);
    // A file that is there but cannot be read.
    static void storeUnreadable(const QString& suffix);
    // A folder where the file must be written.
    static void blockWithFolder(const QString& suffix);

    std::unique_ptr<QWidget> m_start;
    std::unique_ptr<TFormHlavni> m_main;
};

bool isBold(const QWidget* widget);
void setBoldState(QWidget* widget, bool bold);
// Sends a key press to whatever has the focus in the window.
void pressKeyInWindow(QWidget* window, int key);
// Types text as the user would, "\n" pressing Enter.
void typeInto(QWidget* widget, const QString& text);
