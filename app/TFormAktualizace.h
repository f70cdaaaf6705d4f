#pragma once

#include "common/Result.h"
#include "common/TextTable.h"
#include "widgets/OverStartWindow.h"

#include <QDialog>
#include <QHash>
#include <memory>

namespace Ui {
class TFormAktualizace;
}

class HttpDownload;
class QUrl;

// The update check: asks the product's web host for the published version
// text and, when it names a newer release and the user agrees, saves the
// new setup program into SetupDownloadFolder on the desktop. Nothing
// downloaded is ever started: the user runs the setup by hand.
class TFormAktualizace : public QDialog, public OverStartWindow {
    Q_OBJECT
public:
    explicit TFormAktualizace(QWidget* parent = nullptr);
    ~TFormAktualizace() override;

    // Every text the window reads from the language file.
    static TextTable texts();
    // Desktop folder + "TessaroSetup/".
    static Result<QString> setupDownloadFolder();

private slots:
    void FormShow();
    void BtnZjistitClick();
    void BtnZavritClick();
    // Shown while a transfer runs: ends it at once and closes the window.
    void BtnStornoClick();
    void HTTPGet1DoneString(const QByteArray& result);
    void HTTPGet1Error();
    void HTTPGet2Progress(qint64 totalSize, qint64 readed);
    void HTTPGet2DoneFile(const QString& fileName, qint64 fileSize);
    void HTTPGet2Error();

protected:
    void showEvent(QShowEvent* event) override;
    // Esc and the window manager's close only while BtnZavrit is usable.
    void reject() override;

private:
    void FormCreate();
    void startDownload();
    // Tells the user and closes the window when no real server is set.
    bool serverIsSet(const QUrl& address);
    void finish();
    QString text(const char* key) const;

    QHash<QString, QString> m_texts;
    bool m_madeFolder = false;

    HttpDownload* HTTPGet1;
    HttpDownload* HTTPGet2;
    std::unique_ptr<Ui::TFormAktualizace> ui;
};
