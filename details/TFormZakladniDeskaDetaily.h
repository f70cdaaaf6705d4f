#pragma once

#include "common/TextTable.h"
#include "core/details/BoardDetailsFile.h"
#include "widgets/WriteOverCheck.h"

#include <QDialog>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The controls of the motherboard details window, each named as its
// objectName. The window holds them as a private base, so its tables can
// point at them; tests find them by object name.
struct TFormZakladniDeskaDetailyControls {
    QLabel* Label1;
    QGroupBox* GroupBox1;
    QRadioButton* RBAGP;
    QComboBox* CBAGP;
    QRadioButton* RBPCI;
    QComboBox* CBPCI;
    QRadioButton* RBINT;
    QGroupBox* GroupBox4;
    QRadioButton *RBMicroATX, *RBMiniATX, *RBFullATX, *RBBTX, *RBDTX;
    QGroupBox* GroupBox2;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11,
        *Label12;
    QSpinBox *SpinEditPCI, *SpinEditPCI1, *SpinEditPCI4, *SpinEditPCI16, *SpinEditIDE, *SpinEditFDD,
        *SpinEditSATA, *SpinEditUSB, *SpinEditCOM, *SpinEditLPT, *SpinEditIEE1394;
    QGroupBox* GroupBox3;
    QCheckBox *CBSLI, *CBCrossfire, *CBSPDIF, *CBDualBIOS, *CBAudio, *CBLAN, *CBDualLAN, *CBWIFI, *CBeSATA;
    QPushButton* BtnOK;
    QPushButton* BtnZavrit;
};

// The motherboard details of the owner it is opened for: graphics-card
// port, form factor, slot and port counts and features. OK writes every
// value into _ZakladniDeskaDetaily.ini; the window never deletes it. Every
// input is disabled when the record is not editable.
class TFormZakladniDeskaDetaily : public QDialog, private TFormZakladniDeskaDetailyControls {
    Q_OBJECT
public:
    // owner: the owner whose files the window works on, as the opener read
    // it from the main window.
    // editable: whether the owner's record is open for changes, as the
    // opener read it (the window then opens for editing).
    TFormZakladniDeskaDetaily(QWidget* parent, const QString& owner, bool editable);

    // Every text the window reads from the language file. The heading's
    // key is Title1 in the Czech file and Title in the others.
    static TextTable texts();

signals:
    // OK wrote or removed the owner's detail file with this suffix.
    void detailFileChanged(const QString& suffix);
    // The window hands the owner's record back to the main window (OK that
    // stored, or the cancel button where it has one).
    void returningToRecord();

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void FormShow();
    void RBAGPClick();
    void RBPCIClick();
    void RBINTClick();
    void BtnOKClick();
    void BtnZavritClick();

private:
    QString m_owner;
    bool m_ownerEditable = false;
    void FormCreate();
    void loadValues(const BoardDetailsFile::Values& values);
    void setFirstOpening();
    void setEditingMode();
    void setReadOnlyMode();
    void selectPortDefaults();
    void enableListsByPort();
    BoardDetailsFile::Values gatherValues() const;

    bool m_closeHintOff = false;
    // The stored file could not be read: nothing may be written over it.
    bool m_loadFailed = false;
    // The details file as this opening read it.
    WriteOverCheck m_written;
};
