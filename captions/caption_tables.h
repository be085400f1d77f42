#pragma once

#include <QString>

#include <array>

class QWidget;

// One caption of the main window: the control's object name and its text.
struct CaptionRow {
    QString control;
    QString text;
};

// The ten captions that switch with the language, in the order they are written.
using CaptionTable = std::array<CaptionRow, 10>;

// The German captions are also those the window opens with.
const CaptionTable& GermanCaptions();
const CaptionTable& EnglishCaptions();

// Writes each caption of the table into the control of that name among the window's children.
void ApplyCaptionTable(QWidget& window, const CaptionTable& table);
