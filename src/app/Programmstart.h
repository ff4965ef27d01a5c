#pragma once

#include "common/Umgebung.h"   // QtTexteDeutschLaden

class QApplication;

// The start steps of the subsystems once the data module has opened its
// tables: the Word template list and the mail template menu of the outputs,
// then the federal states of the address book; each advances the start-up
// window (Startfenster) by one.
void Datenmodulstartschritte();

// Runs Velmor: main window with connection test and login, the start-up
// window while the data module opens its tables, then the message loop.
// With nurStarten it returns as soon as the main window is ready (benchmarks).
int Programmstart(QApplication &anwendung, bool nurStarten = false);
