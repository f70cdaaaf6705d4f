#pragma once

#include "common/TextTable.h"
#include "widgets/OverStartWindow.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The settings window: every option of Settings.ini but the language. It
// loads the options when it is created and writes them all on OK.
class TFormNastaveni : public QDialog, public OverStartWindow {
    Q_OBJECT
public:
    explicit TFormNastaveni(QWidget* parent = nullptr);

    // Every text the window reads from the language file.
    static TextTable texts();

private slots:
    void FormShow();
    void CBDnesClick();
    void BtnOKClick();
    void BtnStornoClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();

    QGroupBox* GroupBox1;
    QCheckBox* CBCislaTydnu;
    QCheckBox* CBDnes;
    QCheckBox* CBKolecko;
    QGroupBox* GroupBox2;
    QRadioButton* RBVelkeIkony;
    QRadioButton* RBMaleIkony;
    QRadioButton* RBSeznam;
    QRadioButton* RBDetaily;
    QRadioButton* RBMiniatury;
    QRadioButton* RBPodSebou;
    QGroupBox* GroupBox3;
    QCheckBox* CBAktualizacePriStartu;
    QCheckBox* CBZobrazovatNapovedu;
    QCheckBox* CBUlozitPoznamky;
    QPushButton* BtnOK;
    QPushButton* BtnStorno;
};
