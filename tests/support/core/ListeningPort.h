#pragma once

#include <QtGlobal>

class QProcess;

// The TCP port a process listens on, found through /proc: a program on Qt's
// VNC platform with port=0 picks a free one itself. 0 while it listens on
// none.
quint16 listeningPort(qint64 pid);

// Waits up to timeoutMs for the running program to listen; 0 when it ends
// or the time is up first.
quint16 waitForListeningPort(QProcess& program, int timeoutMs = 30000);
