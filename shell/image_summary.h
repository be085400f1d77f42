#pragma once

#include <QString>

// One value of the window as a reader says it: its caption and its text.
struct CaptionedValue {
    QString caption;
    QString value;
};

// What the window says of the chosen image when it gets the focus back: the name and the size with their
// captions, then what the disc header says. Empty while no image is chosen.
QString ImageSummary(const CaptionedValue& name, const CaptionedValue& size, const QString& header);
