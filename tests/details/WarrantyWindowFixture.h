#pragma once

#include "details/TFormZaruka.h"
#include "record/TFormHlavni.h"
#include "support/TestEnvironment.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <memory>
#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

// A main window registered as the program's own with the owner "Jan" in
// MemoMajitel, the clock fixed at kToday, and the warranty window created
// on demand (as the menu creates it) and shown once for its texts.
class WarrantyWindowTest : public TessaroTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TFormHlavni& main() { return *m_main; }
    // Creates the window (its creation loads the owner's files) and runs its
    // show handling.
    TFormZaruka& open();
    TFormZaruka& window() { return *m_window; }
    void close();

    static QString path(const QString& suffix, const QString& owner = QStringLiteral("Jan"));
    static void store(const QString& suffix, const QByteArray& bytes,
                      const QString& owner = QStringLiteral("Jan"));
    // The presence file of a slot: its tab shows.
    static void storeComponent(const char* slot);
    static void storeDates(const char* slot, const QByteArray& from, const QByteArray& to);
    static void storeSettings(const char* slot, int value, bool noWarranty, bool remember);
    static int index(const char* slot);
    static const ComponentSlot& slot(const char* key);

    // Which of the slot's three images the main window shows: "Ano", "Ne",
    // "Pozor", "" for none, or several joined by "+".
    QString shownImage(const char* slot) const;

    std::unique_ptr<TFormHlavni> m_main;
    std::unique_ptr<TFormZaruka> m_window;
};

inline const QDate kToday(2026, 12, 14);
