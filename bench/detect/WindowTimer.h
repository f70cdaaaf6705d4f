#pragma once

#include <QString>
#include <QStringList>

// Starts a program on Qt's VNC platform and watches its screen: the
// milliseconds from the start until its first window is drawn, or -1. The
// program is killed then.
double msToFirstWindow(const QString& program, const QStringList& arguments, const QString& workingFolder);
