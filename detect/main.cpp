/*
 * Starts the utility on Linux. It tightens the file mask before Qt writes anything, then hands the
 * Linux management, registry-less and system-version sources to the main form, which is tied to
 * its progress window before the event loop runs.
 */
#include "detect/DetectionSequence.h"
#include "detect/MessageBoxes.h"
#include "detect/RegistrySource.h"
#include "detect/TFormHlavni.h"
#include "detect/TFormPrubeh.h"
#include "detect/Termination.h"
#include "detect/platform/FileMask.h"
#include "detect/platform/LinuxOsVersion.h"
#include "detect/platform/LinuxWmi.h"

#include <QApplication>

int main(int argc, char** argv) {
    detect::withholdWriteFromOthers(); // before Qt writes anything
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TessaroDetect"));
    QApplication::setApplicationDisplayName(detect::applicationTitle());

    detect::LinuxWmi wmi;
    detect::NoRegistry registry;
    detect::LinuxOsVersion osVersion;
    const detect::DetectionSources sources{&wmi, &registry, &osVersion};

    detect::TFormHlavni hlavni(sources);
    detect::TFormPrubeh prubeh(&hlavni);
    hlavni.setProgressWindow(&prubeh);
    // This is checked only after both forms are built, so an end requested while building them
    // exits with status 0 before any window shows.
    if (detect::Termination::requested()) // refused system version
        return 0;
    hlavni.show();
    return app.exec();
}
