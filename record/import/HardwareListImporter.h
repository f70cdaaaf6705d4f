#pragma once

#include "common/TextTable.h"
#include "core/record/HardwareList.h"
#include "widgets/DialogService.h"

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

// The main window's command "Importovat detekovaná data...": picks a
// hardware list file, reads it whole, refuses one of another format,
// hands the values read to the window and tells the user what is left to
// fill in. Writes nothing to disk.
class HardwareListImporter {
public:
    // dialog: the window's own open dialog (its options and the file chosen
    // last); without one the importer keeps a dialog of its own.
    explicit HardwareListImporter(FileDialogRequest* dialog = nullptr) : m_dialog(dialog) {}
    HardwareListImporter(const HardwareListImporter&) = delete;
    HardwareListImporter& operator=(const HardwareListImporter&) = delete;

    // The message texts the command uses (section "Dialogs", held by the
    // main window); a text missing from the hash takes its Czech default.
    static TextTable texts();

    // Fills the window from a file accepted (TFormHlavni::takeImport).
    using Apply = std::function<void(const HardwareList::Import&)>;

    // True when the file was imported. The dialog keeps the file chosen
    // last between runs.
    bool run(QWidget* parent, const Apply& apply, const QHash<QString, QString>& texts);

private:
    FileDialogRequest& dialog() { return m_dialog ? *m_dialog : m_ownDialog; }
    const FileDialogRequest& dialog() const { return m_dialog ? *m_dialog : m_ownDialog; }

    FileDialogRequest* m_dialog;
    FileDialogRequest m_ownDialog;
};
