#pragma once

#include <QString>

class QWidget;

// For comparing how two builds show their windows: with the environment
// variable TESSARO_WINDOW_SHOTS=<folder> set, keeps in that folder a picture
// of the window for each page of each of its tab widgets (<name>-<tabs>-<page>.png,
// <name>.png when it has none) and, in <name>.txt, its tab order and every
// control's place, state and caption. Does nothing without the variable.
void keepWindowShots(QWidget* window, const QString& name);
