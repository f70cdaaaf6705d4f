// The main window's record commands: Add, Edit, Save and the deletions.
#include "record/TFormHlavni.h"

#include "common/FileMessages.h"
#include "common/Folders.h"
#include "common/TextFile.h"
#include "common/WriterLock.h"
#include "core/record/OwnerFields.h"
#include "core/record/OwnerFingerprint.h"
#include "core/record/OwnerRecord.h"
#include "core/record/OwnerStore.h"
#include "core/record/RecordReader.h"
#include "core/tools/UpdateVersion.h"
#include "record/ChoiceBoxes.h"
#include "record/MainWindowTexts.h"
#include "record/RecordControls.h"
#include "record/RecordSave.h"
#include "record/WorkMode.h"
#include "widgets/MessageService.h"
#include "widgets/WriteOverCheck.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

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

bool askWriteOver(QWidget* parent, const char* titleKey, const char* textKey) {
    return WriteOverCheck::ask(parent, held(titleKey), held(textKey));
}

QString withoutSlash(QString folder) {
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

} // namespace

void TFormHlavni::BtnUlozitClick() {
    saveOwner();
}

namespace {

// The record about to be written over, read from files just taken; nothing
// when the user keeps them.
Result<std::optional<OwnerRecordValue>> readTaken(const QString& owner,
                                                  const QList<FileDigest::FileRead>& files) {
    Result<OwnerRecordValue> read = RecordReader::readReadable(owner, files);
    if (!read)
        return read.failure();
    return std::optional<OwnerRecordValue>(std::move(read).value());
}

} // namespace

Result<std::optional<OwnerRecordValue>> TFormHlavni::confirmWriteOver(const QString& owner) {
    using Kept = std::optional<OwnerRecordValue>;
    if (!m_loadedOwner.isEmpty() && owner == m_loadedOwner) {
        // Files as they were loaded hold the kept record; otherwise the
        // bytes just taken for the fingerprint tell what they hold.
        const Result<OwnerFingerprint::Taken> now = OwnerFingerprint::takeWithFiles(owner);
        if (!now)
            return now.failure();
        if (now->digest == m_loadedFingerprint) {
            if (m_loadedRecord && m_loadedRecord->owner == owner)
                return m_loadedRecord;
        } else if (!askWriteOver(this, MainWindowTexts::OwnerChangedOnDiskTitle,
                                 MainWindowTexts::OwnerChangedOnDisk)) {
            return Kept();
        }
        return readTaken(owner, now->files);
    }
    // Field files left without their owner-list file are still someone's
    // data; detail files written for this new owner before Add are not.
    const Result<bool> stored = OwnerStore::isStored(owner);
    if (!stored)
        return stored.failure();
    if (!*stored)
        return Kept(RecordReader::withoutFiles(owner));
    if (!askWriteOver(this, MainWindowTexts::OverwriteStoredOwnerTitle,
                      MainWindowTexts::OverwriteStoredOwner))
        return Kept();
    const Result<OwnerFingerprint::Taken> taken = OwnerFingerprint::takeWithFiles(owner);
    if (!taken)
        return taken.failure();
    return readTaken(owner, taken->files);
}

bool TFormHlavni::saveOwner() {
    bool saved = false;
    reportErrors(this, [this, &saved]() -> Status {
        RecordWriter::prepareFolders();
        const QString owner = MemoMajitel->text();
        if (!acceptOwnerName(this, owner))
            return {};
        // No other copy writes between the check below and the last rename,
        // nor before the fingerprint of what this save wrote is taken.
        const WriterLock lock;
        if (const Status held = lock.require(); !held)
            return held;
        const Result<std::optional<OwnerRecordValue>> confirmed = confirmWriteOver(owner);
        if (!confirmed)
            return confirmed.failure();
        const std::optional<OwnerRecordValue>& before = *confirmed;
        if (!before)
            return {};
        // Every change of the save is put in place at once, or none: an
        // owner-list file in the wrong folder goes with them, and a build
        // date withdrawn on the screen leaves the files with the record it
        // was loaded from, and with no other.
        QStringList alsoRemoved{QLatin1String(OwnerRecord::ownerListSuffix())};
        const bool withdrawDate = m_buildDateWithdrawn && !buildDateSet() && owner == m_loadedOwner;
        if (withdrawDate)
            alsoRemoved.append(QStringLiteral("_Sestaveno.ext"));
        const Result<RecordSave::Pass> pass = RecordSave::writePass(*this, owner, alsoRemoved);
        if (!pass)
            return pass.failure();
        OwnerRecordValue after = RecordReader::afterWrite(*before, pass->record, pass->done);
        setWindowTitle(held("OpenedOwner") + QLatin1Char(' ') + owner);
        if (withdrawDate)
            Memo1->clear();
        // The name passed the check above.
        for (const ComponentSlot& slot : componentSlots())
            if (!TextFile::exists(*OwnerRecord::dataPath(owner, slot.warrantyFile())))
                hideWarrantyImages(slot);
        updateDetailButtons();
        applyWorkMode(*this, WorkMode::SelectOwner);
        const Status remembered = rememberLoadedOwner(owner);
        if (!remembered)
            return remembered.failure();
        m_loadedRecord = std::move(after);
        saved = true;
        return {};
    });
    return saved;
}

void TFormHlavni::BtnPridatClick() {
    reportErrors(this, [this]() -> Status {
        RecordWriter::prepareFolders();
        const QString owner = MemoMajitel->text();
        // A refused name, No to writing over a stored owner, or another
        // copy writing, keeps every value in the inputs for another try.
        if (!acceptOwnerName(this, owner))
            return {};
        {
            const WriterLock lock;
            if (const Status held = lock.require(); !held)
                return held;
            const Result<std::optional<OwnerRecordValue>> confirmed = confirmWriteOver(owner);
            if (!confirmed)
                return confirmed.failure();
            if (!*confirmed)
                return {};
            const Result<RecordSave::Pass> pass = RecordSave::writePass(*this, owner);
            if (!pass)
                return pass.failure();
        }
        BtnPridat->hide();
        BtnUpravit->show();
        BtnNovyMajitel->click();
        return {};
    });
}

void TFormHlavni::enableForEdit(const EditInput& edit, const OwnerRecordValue& loaded) {
    QWidget* input = control(edit.controlName());
    if (auto* combo = qobject_cast<QComboBox*>(input)) {
        input->setEnabled(true);
        ChoiceBoxes::showForEdit(combo, *ChoiceLists::listFor(edit.controlName()), loaded[*edit.field]);
    } else if (input == MemoIPAdresa || input == MemoMaska) {
        input->setEnabled(!CBDHCP->isChecked());
    } else if (input == MemoDomena) {
        input->setEnabled(RBDomena->isChecked());
    } else if (input == MemoSkupina) {
        input->setEnabled(RBSkupina->isChecked());
    } else {
        input->setEnabled(true);
    }
}

void TFormHlavni::BtnUpravitClick() {
    const QString owner = MemoMajitel->text();
    if (!OwnerRecord::isSafeName(owner)) {
        showMessage(this, held("MissingOwnerNameTitle"), held(MainWindowTexts::OwnerNameNotUsable),
                    QMessageBox::Warning, QMessageBox::Ok);
        return;
    }
    setWindowTitle(held("FormCaptionEditOwner"));
    MemoMajitel->setEnabled(true);
    MemoMajitel->setFocus();
    for (QWidget* input :
         std::initializer_list<QWidget*>{MemoTelefon, MemoAdresaFirmy, MemoOddeleni, DatePickerSestaveno,
                                         BtnNastaveniSestaveni, BtnNastaveniSestaveniStorno})
        input->setEnabled(true);
    // The lists show the record as loaded or last saved, not the files
    // again; a name without one shows them as for an owner without files.
    const OwnerRecordValue loaded = m_loadedRecord && m_loadedRecord->owner == owner
                                        ? *m_loadedRecord
                                        : RecordReader::withoutFiles(owner);
    for (const EditInput& input : OwnerFields::editOrder())
        enableForEdit(input, loaded);
    applyWorkMode(*this, WorkMode::EditCurrentOwner);
}

void TFormHlavni::BtnSmazatClick() {
    reportErrors(this, [this]() -> Status {
        const QString owner = MemoMajitel->text();
        if (!OwnerRecord::isSafeName(owner)) {
            if (!owner.isEmpty())
                showMessage(this, held("MissingOwnerNameTitle"), held(MainWindowTexts::OwnerNameNotUsable),
                            QMessageBox::Warning, QMessageBox::Ok);
            return {};
        }
        const QString ownerList = *OwnerRecord::ownerListPath(owner);
        if (!TextFile::exists(ownerList))
            return {};
        if (showMessage(this, held("DeleteSelectedOwnerTitle"), held("DeleteSelectedOwner"),
                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::No) != QMessageBox::Yes)
            return {};
        // Every file of the record at once, or none when one stands in the way.
        const Result<QStringList> kept = OwnerStore::remove(owner);
        if (!kept)
            return kept.failure();
        if (!kept->isEmpty()) {
            showError(this, held(MainWindowTexts::OwnerFilesNotDeleted) + QLatin1Char('\r') +
                                kept->join(QLatin1Char('\r')));
            return {};
        }
        m_loadedRecord.reset();
        returnToStart();
        Label30->hide();
        Label31->hide();
        Label32->hide();
        if (!QFileInfo(Folders::documentsFolder()).isDir()) {
            offerOwnerSelection(false);
            showInfo(this, held("FirstUseAfterDelete1"));
        } else {
            offerOwnerSelection(true);
        }
        return {};
    });
}

void TFormHlavni::Smazatve1Click() {
    reportErrors(this, [this]() -> Status {
        // An unusable base is refused before the question.
        if (const Status checked = Folders::check(); !checked)
            return checked;
        const Result<QString> setupFolderMade = UpdateSetup::downloadFolder();
        if (!setupFolderMade)
            return setupFolderMade.failure();
        const QString& setupFolder = *setupFolderMade;
        const QString documents = withoutSlash(Folders::documentsFolder());
        if (!QFileInfo(documents).isDir())
            return {};
        if (showMessage(this, held("DeleteAllItemsTitle"), held("DeleteAllItems"), QMessageBox::Critical,
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            return {};
        Panel1->show();
        Panel1->raise();
        QCoreApplication::processEvents();
        Result<std::vector<Failure>> removed = [this] {
            // Hidden however the deletion ends, before anything is told.
            const auto hidePanel = qScopeGuard([this] { Panel1->hide(); });
            return OwnerStore::removeAll();
        }();
        if (!removed)
            return removed.failure();
        std::vector<Failure> kept = std::move(removed).value();
        m_loadedRecord.reset();
        // Only what the update window saved goes, then the folder if that
        // left it empty: files the user put there stay.
        if (QFileInfo(withoutSlash(setupFolder)).isDir()) {
            const QString setup = setupFolder + UpdateSetup::programName();
            if (!TextFile::remove(setup))
                kept.push_back(FileMessages::notDeleted(setup));
            QDir().rmdir(setupFolder);
        }
        if (kept.empty()) {
            showInfo(this, held("DeletedAllInfo"));
        } else {
            // Each failure names what is left, readably whatever its bytes.
            QStringList lines{held(MainWindowTexts::DeleteAllIncomplete)};
            for (const Failure& failure : kept)
                lines.append(failure.message());
            showError(this, lines.join(QLatin1Char('\r')));
        }
        emit startWindowRequested();
        hide();
        if (QFileInfo(documents).isDir())
            return {};
        offerOwnerSelection(false);
        const QString text =
            held("FirstUseAfterDelete1") + QStringLiteral("\r\r") + held("FirstUseAfterDelete2");
        const QMessageBox::StandardButton answer =
            showMessage(this, held("FirstUseAfterDeleteTitle"), text, QMessageBox::Warning,
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
        if (answer == QMessageBox::Yes)
            emit newOwnerRequested();
        else if (answer == QMessageBox::No)
            emit backupImportRequested();
        return {};
    });
}
