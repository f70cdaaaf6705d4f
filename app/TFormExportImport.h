#pragma once

#include "app/BackupJob.h"
#include "common/Result.h"
#include "common/TextTable.h"
#include "core/backup/BackupArchive.h"
#include "ui_TFormExportImport.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

// The backup window: writes DataFolder and DocumentsFolder into a pair of
// password-protected archives (".tsa" and ".tsd" after one base name) and
// restores them from such a pair, then starts the program anew.
class TFormExportImport : public QDialog, private Ui::TFormExportImport {
    Q_OBJECT
public:
    explicit TFormExportImport(QWidget* parent = nullptr);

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

    // Restores a backup as the Import button does: the whole restore runs
    // in this call, on a thread of its own while the window shows its
    // progress.
    void startRestore();

    // Esc is a click on the close button, which works only while no archive
    // is being written or read.
    void reject() override;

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
    // Opens an archive under the first password that opens it, asking the
    // user for another when none does; nullptr when the user cancelled.
    Result<std::unique_ptr<BackupArchive>> openArchive(const QString& path, QStringList& passwords,
                                                       QSet<QString>& refused);
    // Restores both archives over both folders; false when the user
    // cancelled the password question.
    Result<bool> restorePair(const std::array<QString, 2>& archives, const std::array<QString, 2>& folders);
    // Runs a piece of backup work on a thread of its own (BackupJob), its
    // reports bound to the progress handlers; gives the work's Status.
    Status runJob(const BackupJob::Work& work);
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
};
