#pragma once

#include <QWidget>

class QPushButton;

// A minimal start window for the main window's tests: the three buttons
// the main window reaches by name. The new-owner button prepares the main
// window for a new owner as the start window does.
class StartStandIn : public QWidget {
    Q_OBJECT
public:
    StartStandIn();

    QPushButton* newOwner;  // BtnPridatNovehoMajitele
    QPushButton* openOwner; // BtnVybratMajitele
    QPushButton* import;    // BtnImport
    int importClicks = 0;
    int newOwnerClicks = 0;
};
