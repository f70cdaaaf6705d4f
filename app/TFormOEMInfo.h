#pragma once

#include "common/TextTable.h"

#include <QDialog>
#include <QHash>

class MemoLine;
class MemoText;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;

// Writes oeminfo.ini into DocumentsFolder from three fields and deletes it
// again. The fields are enabled one after the other as the user goes
// through them.
class TFormOEMInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormOEMInfo(QWidget* parent = nullptr);

    // Every text the window reads from the language file.
    static TextTable texts();

    QGroupBox* GroupBox1;
    QLabel* Label1;
    MemoLine* MemoOEMPopis;
    QLabel* Label2;
    MemoLine* MemoOEMModel;
    QLabel* Label3;
    MemoText* MemoOEMInfo;
    QPushButton* BtnVygenerovat;
    QPushButton* BtnSmazatOEMInfo;
    QPushButton* BtnZavrit;

public slots:
    void MemoOEMPopisEnter();
    void MemoOEMModelChange();
    void MemoOEMInfoEnter();
    void BtnVygenerovatClick();
    void BtnSmazatOEMInfoClick();
    void BtnZavritClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    // Enter, with or without Shift or Ctrl, moves the focus on; in the
    // support field it also starts a new line.
    bool FormKeyDown(QObject* watched, QKeyEvent* event);
    void putExampleLines();
    QString text(const char* key) const;

    QHash<QString, QString> m_texts;
};
