#pragma once

#include "app/ToolWindow.h"
#include "common/TextTable.h"

#include <QHash>
#include <memory>

namespace Ui {
class TFormOEMInfo;
}

// Writes oeminfo.ini into DocumentsFolder from three fields and deletes it
// again. The fields are enabled one after the other as the user goes
// through them.
class TFormOEMInfo : public ToolWindow {
    Q_OBJECT
public:
    explicit TFormOEMInfo(QWidget* parent = nullptr);
    ~TFormOEMInfo() override;

    // Every text the window reads from the language file.
    static TextTable texts();

private slots:
    void MemoOEMPopisEnter();
    void MemoOEMModelChange();
    void MemoOEMInfoEnter();
    void BtnVygenerovatClick();
    void BtnSmazatOEMInfoClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Enter in the support field also starts a new line.
    bool FormKeyDown(QObject* watched, QKeyEvent* event) override;

private:
    void FormCreate();
    void putExampleLines();
    QString text(const char* key) const;

    QHash<QString, QString> m_texts;
    std::unique_ptr<Ui::TFormOEMInfo> ui;
};
