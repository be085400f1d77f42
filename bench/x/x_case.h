#pragma once

#include "x_wait.h"

#include <QString>

class QWidget;

// What a case prints on its output for the bench to read: one line a pair of times (the program's, the
// bare one's), one line a value, a note, or why it cannot run.
void PrintPair(Clock::duration program, Clock::duration bare);
void PrintValue(double value);
void PrintNote(const QString& note);
int Skip(const QString& why);

// Shows the window and waits until it is exposed and painted once.
bool ShowPainted(QWidget& window);

// The resident memory of this process, in bytes (VmRSS).
double ResidentBytes();

// The cases, each run in a process of its own in the folder it needs; fixture is the bench's folder of files.
int CreditsTimes(const QString& fixture, const QString& shape);
int CreditsMemory(const QString& fixture, const QString& shape, bool bare);
int Click(const QString& fixture);
int AnsiClick(const QString& fixture);
int ChooseImage(const QString& fixture);
int Startup(const QString& fixture);
