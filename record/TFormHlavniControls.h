#pragma once

#include "ui_TFormHlavni.h"

// The controls of the main window, as its Designer form makes them.
using TFormHlavniControls = Ui::TFormHlavni;
