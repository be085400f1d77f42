#pragma once

#include "credits/box_arms.h"

#include <QColor>
#include <QImage>
#include <QSize>

// A cell of size cell with the arms drawn in ink on a clear ground: each arm from the middle of its edge
// to the centre, where the arms meet and join. A single arm is one line stroke pixels wide; a double arm is
// two such lines with a gap of the same width, and the single line of the cell lies in that gap. Arms that
// run on through the neighbouring cells meet theirs pixel for pixel. stroke must be at least 1 and at most
// a third of the cell's width and height.
QImage BoxTile(const BoxArms& arms, QSize cell, int stroke, const QColor& ink);
