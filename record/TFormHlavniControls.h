#pragma once

#include "widgets/Memo.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;
class QWidget;

// The controls of the main window, each named as its objectName. The
// window holds them as a private base: other windows and the application
// reach the window through its methods and signals, tests by object name
// (findChild). Only the window's own helpers in record/ get this part,
// from the window's friends.
struct TFormHlavniControls {
    // Main menu
    QMenuBar* MainMenu1;
    QAction* Konec3;
    QMenu* Nstroje1;
    QAction *TiskSeznamu, *oeminfoini1, *Zruka1, *Osobndaje1, *Vpoetodmny1, *ExportovatImportovat1,
        *Importovatdetekovandata1, *Smazatve1, *Nastaven1;
    QMenu* Dleitodkazy1;
    QAction *ExportdoPDF1, *OvladaeIntel1, *OvladaeVIA1, *OvladaenVidia1, *OvladaeASPI1, *GrafickkartyATI1,
        *WindowsUpdate1;
    QMenu* Konec1;
    QAction *Tematanpovdy1, *Domovskstrnka1, *Aktualizace1, *Konec2;

    // Owner group
    QGroupBox* GroupBox1;
    QLabel *Label1, *Label2, *Label21, *Label22, *Label25;
    MemoLine* MemoMajitel;
    MemoLine* MemoTelefon;
    MemoText* MemoAdresaFirmy;
    MemoLine* MemoOddeleni;
    QPushButton* BtnPoznamky;
    QGroupBox* GroupBox19;
    QDateEdit* DatePickerSestaveno;
    QPushButton* BtnNastaveniSestaveni;
    QPushButton* BtnNastaveniSestaveniStorno;

    // Tab sheets
    QTabWidget* PageControl;
    QWidget *TabSheetOS, *TabSheetZakladniDeska, *TabSheetGrafickaKarta, *TabSheetCDDVD, *TabSheetHarddisk,
        *TabSheetPameti, *TabSheetProcesor, *TabSheetSitovaKarta, *TabSheetMultimediaAHry, *TabSheetPeriferie,
        *TabSheetCaseAZdroj, *TabSheetSW;

    // Operating system
    QLabel *Label3, *Label4, *Label54, *Label20, *Label24;
    QComboBox* CBOS;
    MemoLine* MemoSP;
    MemoText* MemoOSSerial;
    QComboBox* CBTypPocitace;
    MemoText* MemoWU;
    QPushButton* BtnUzivatelskeProfily;
    MemoText* Memo1; // hidden: carries the build-date line

    // Motherboard
    QLabel *Label5, *Label6, *Label7, *Label8;
    MemoLine *MemoZakladniDeskaJmeno, *MemoZakladniDeskaBIOS, *MemoCipsetJmeno, *MemoCipsetVerze;
    QPushButton* BtnZakladniDeskaDetaily;

    // Graphics card
    QLabel *Label42, *Label43, *Label9, *Label36, *LabelMB;
    MemoLine *MemoGrafikaJmeno, *MemoGrafikaVerze, *MemoGrafikaPamet;
    QComboBox* CBGrafickaKartaKonektor;

    // CD/DVD
    QLabel *Label11, *Label12, *Label13, *Label14;
    MemoLine *MemoCDDVD1Jmeno, *MemoCDDVD2Jmeno, *MemoCDDVD1FW, *MemoCDDVD2FW;

    // Hard disks
    QLabel *Label44, *Label45, *Label46, *Label47;
    MemoLine *Memo1Harddisk, *Memo2Harddisk, *Memo3Harddisk;
    MemoText* Memo4Harddisk;
    QComboBox *CBRPM1Harddisk, *CBRPM2Harddisk, *CBRPM3Harddisk, *CBRPM4Harddisk;
    QComboBox *CBCache1Harddisk, *CBCache2Harddisk, *CBCache3Harddisk, *CBCache4Harddisk;
    QComboBox *CBKonektor1Harddisk, *CBKonektor2Harddisk, *CBKonektor3Harddisk, *CBKonektor4Harddisk;
    QComboBox *CBRAID1, *CBRAID2, *CBRAID3, *CBRAID4;

    // Memories
    QLabel *Label48, *Label49, *Label50, *Label51;
    MemoLine *Memo1Pamet, *Memo2Pamet, *Memo3Pamet, *Memo4Pamet;
    QComboBox *CBTyp1Pamet, *CBTyp2Pamet, *CBTyp3Pamet, *CBTyp4Pamet;
    QComboBox *CBRychlost1Pamet, *CBRychlost2Pamet, *CBRychlost3Pamet, *CBRychlost4Pamet;

    // Processor
    QLabel *Label37, *Label38, *Label39, *Label40, *Label26, *LabelL2Cache, *LabelDualCore;
    QComboBox* CBCPU;
    QCheckBox* CBDualCore;
    MemoLine *MemoCPUFrekvence, *MemoCPUTyp;
    QComboBox *CBCPUL2Cache, *CBCPUPatice;

    // Network card
    QLabel *Label52, *Label53, *Label33, *Label19, *Label23;
    MemoLine *MemoSitovaKarta, *MemoMAC, *MemoNazevPocitace, *MemoIPAdresa, *MemoMaska, *MemoSkupina,
        *MemoDomena;
    QCheckBox* CBDHCP;
    QRadioButton *RBSkupina, *RBDomena;

    // Multimedia and games
    QLabel *Label17, *Label18, *Label29;
    MemoLine *Memo1AVKarta, *Memo2AVKarta, *MemoHerniZarizeni;

    // Peripherals
    QLabel *Label15, *Label16;
    MemoText *MemoMonitor, *MemoTiskarna;
    QComboBox *CBMonitorKonektor, *CBTiskarnaKonektor;

    // Case and power supply
    QLabel *Label34, *Label35;
    MemoText *MemoCase, *MemoZdroj;
    QComboBox* CBZdrojKabelaz;

    // Software
    QCheckBox *CBSouborovyManazer, *CBProhlizecObrazku, *CBArchivator, *CBFirewall, *CBAntivirus,
        *CBKancelarskyBalik, *CBProhlizec, *CBEmailovyKlient, *CBKodeky, *CBASPI;
    MemoLine *MemoSouborovyManazer, *MemoProhlizecObrazku, *MemoArchivator, *MemoFirewall, *MemoAntivirus,
        *MemoKancelarskyBalik, *MemoProhlizec, *MemoEmailovyKlient, *MemoKodeky;
    MemoText* MemoASPI;
    QPushButton* BtnSeriovaCisla;

    // Work mode and commands
    QGroupBox* GroupBox12;
    QLabel *Label28, *Label30, *Label31, *Label32;
    QPushButton *BtnPridat, *BtnUlozit, *BtnUpravit, *BtnSmazat, *BtnNovyMajitel, *BtnUvodniPanel;
    QStatusBar* StatusBar1;
    QLabel* Panel1; // shown only while every record is deleted
};
