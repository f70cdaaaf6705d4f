// The main window's record commands: Add, Edit, Save and the deletions.
#include "record/TFormHlavni.h"

#include "common/MessageService.h"
#include "common/OwnerRecord.h"
#include "common/TextFile.h"
#include "record/MainWindowTexts.h"
#include "record/RecordWriter.h"
#include "record/WorkMode.h"

#include <QPushButton>

namespace {

QString held(const char* key) {
    return MainWindowTexts::text(QLatin1String(key));
}

// An empty name gets the missing-name warning, a name that cannot start a
// file name its own; both refuse before anything is written.
bool acceptOwnerName(QWidget* parent, const QString& owner) {
    const OwnerRecord::NameProblem problem = OwnerRecord::checkName(owner);
    if (problem == OwnerRecord::NameProblem::None)
        return true;
    const QString text = problem == OwnerRecord::NameProblem::Empty
                             ? held("MissingOwnerName")
                             : held(MainWindowTexts::OwnerNameNotUsable);
    showMessage(parent, held("MissingOwnerNameTitle"), text, QMessageBox::Warning, QMessageBox::Ok);
    return false;
}

} // namespace

void TFormHlavni::BtnUlozitClick() {
    saveOwner();
}

bool TFormHlavni::saveOwner() {
    bool saved = false;
    reportErrors(this, [this, &saved] {
        RecordWriter::prepareFolders();
        const QString owner = MemoMajitel->text();
        if (!acceptOwnerName(this, owner))
            return;
        // An owner-list file in the wrong folder is removed.
        const QString stray = OwnerRecord::dataPath(owner, QLatin1String(OwnerRecord::ownerListSuffix()));
        if (TextFile::exists(stray))
            TextFile::remove(stray);
        RecordWriter::writePass(*this, owner, 1, 1);
        setWindowTitle(held("OpenedOwner") + QLatin1Char(' ') + owner);
        RecordWriter::writePass(*this, owner, 2);
        for (const ComponentSlot& slot : componentSlots())
            if (!TextFile::exists(OwnerRecord::dataPath(owner, slot.warrantyFile())))
                hideWarrantyImages(slot);
        updateDetailButtons();
        applyWorkMode(*this, WorkMode::SelectOwner);
        saved = true;
    });
    return saved;
}
