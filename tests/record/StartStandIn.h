#pragma once

#include <QWidget>

class QPushButton;
class TFormHlavni;

// A minimal start window for the main window's tests: the three buttons
// the main window's requests reach. The new-owner button prepares the main
// window for a new owner as the start window does.
class StartStandIn : public QWidget {
    Q_OBJECT
public:
    StartStandIn();

    // Connects the main window's requests of the start window to this
    // stand-in as the application's wiring connects them to the start
    // window, and takes over the main window's offer of owner selection.
    void attach(TFormHlavni& main);

    QPushButton* newOwner;  // BtnPridatNovehoMajitele
    QPushButton* openOwner; // BtnVybratMajitele
    QPushButton* import;    // BtnImport
    int importClicks = 0;
    int newOwnerClicks = 0;

private:
    TFormHlavni* m_main = nullptr;
};
