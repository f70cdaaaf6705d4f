#pragma once

#include "app/BackupJob.h"
#include "common/Result.h"
#include "common/TextTable.h"
#include "core/backup/BackupArchive.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TFormExportImport;
}
class QProgressBar;

// The backup window: writes DataFolder and DocumentsFolder into a pair of
// password-protected archives (".tsa" and ".tsd" after one base name) and
// restores them from such a pair, then starts the program anew. The work
// runs as a BackupJob: a handler starts it and returns, and the flow goes
// on when the job has finished.
class TFormExportImport : public QDialog {
    Q_OBJECT
public:
    explicit TFormExportImport(QWidget* parent = nullptr);
    // Waits for a job still running (the program ending meanwhile).
    ~TFormExportImport() override;

    // Every text the window reads from the language file.
    static TextTable texts();

    // The base name of the pair for a name chosen in the save dialog: a
    // final ".tsa" is dropped, so choosing an existing backup replaces both
    // of its archives.
    static QString exportBaseName(const QString& chosen);
    // The ".tsd" archive that belongs to a chosen ".tsa" archive: only the
    // final extension is replaced (in the same letter case); a name without
    // ".tsa" gets ".tsd" in place of its extension.
    static QString documentsArchivePath(const QString& dataArchive);

    // Restores a backup as the Import button does: asks, lets the user
    // choose the pair and starts the restore, then returns; importEnded()
    // tells when the flow has ended. Does nothing while a job runs.
    void startRestore();

    // Esc is a click on the close button, which works only while no archive
    // is being written or read.
    void reject() override;

signals:
    // The import flow has ended, however: declined, cancelled, refused,
    // failed (its message answered) or done (the restart asked for).
    void importEnded();

private slots:
    void BtnExportovatClick();
    void BtnImportovatClick();
    void BtnZavritClick();
    void showOverallProgress(double progress);
    void showFileProgress(double progress);
    void showCountProgress(BackupArchive::Phase phase, qint64 done, qint64 total);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct Restore;

    void FormCreate();
    void setBusy(bool busy);
    void showGauges();
    void hideGauges();
    // Shows the latest count and gauges: now, painted at once, or once this
    // turn's reports are in and 40 ms have passed since they were set last.
    void showPending(bool now = false);
    void setPending();
    void setGauge(QProgressBar* gauge, double progress);
    struct Count {
        BackupArchive::Phase phase;
        qint64 done;
        qint64 total;
    };
    void showCount(const Count& count);
    // Starts a piece of backup work (BackupJob), its reports bound to the
    // progress handlers; then(status) runs once it has finished and the
    // last values it reported are shown.
    void startJob(BackupJob::Work work, std::function<void(const Status&)> then);
    void exportFinished(const Status& written);
    // The restore's steps: each archive opened under the first password
    // that opens it (the user asked for another when none does), then both
    // restored over both folders.
    void openNextArchive();
    void archiveOpened(const Status& opened, std::unique_ptr<BackupArchive> archive);
    void restoreFinished(const Status& restored);
    // Ends the import flow: a failure shown, the buttons enabled again, the
    // program started anew after a restore; then importEnded().
    void endImport(const Status& status, bool restored);
    QString text(const char* key) const;
    QString personalDocumentsFolder() const;

    QHash<QString, QString> m_texts;
    bool m_busy = false;
    QElapsedTimer m_eventsTimer;
    QTimer m_showLater;
    // The latest count and gauge values (GaugeSoubory, GaugeCelkem) not
    // shown yet, and the phase shown last.
    std::optional<Count> m_count;
    std::array<std::optional<int>, 2> m_pending;
    std::optional<BackupArchive::Phase> m_shownPhase;
    std::unique_ptr<Restore> m_restore;
    // The job running, if any.
    std::unique_ptr<BackupJob> m_job;
    std::unique_ptr<Ui::TFormExportImport> ui;
};
