#include "credits/box_tile.h"

#include <QPainter>

#include <algorithm>

namespace {

// Where the lines of an arm of kind start across it, in a cell length pixels across: one line in the
// middle, or two around it. The middle line of None is where the arms across a cell with none cross it.
struct Lines {
    int count;
    int at[2];
};

Lines LinesAcross(Arm kind, int length, int stroke)
{
    if (kind == Arm::Double) {
        const int first = (length - 3 * stroke) / 2;
        return {2, {first, first + 2 * stroke}};
    }
    return {1, {(length - stroke) / 2, 0}};
}

// An arm's way from its edge to the centre, where the lines of the arms across it lie from near to far
// pixels from that edge.
struct Way {
    Arm arm;
    Arm opposite;
    // The arms across, on the side of the lower and of the higher coordinates.
    Arm before;
    Arm after;
    int near;
    int far;
};

// How far from its edge a line of the arm reaches; sideArm is the arm across on the line's side.
int Reach(const Way& way, Arm sideArm, int stroke)
{
    // A line of a double arm beside another double arm turns into that arm's nearer line. A single arm
    // that meets a double line running on past it ends at the nearer of its two lines, as in ╤ and ╟.
    // Every other line runs to the far side of the lines across it: corners close, crossing lines run on.
    const bool crossedByDouble = std::max(way.before, way.after) == Arm::Double;
    const bool endsAtTheNearerLine = way.arm == Arm::Double
        ? sideArm == Arm::Double
        : crossedByDouble && way.before != Arm::None && way.after != Arm::None && way.opposite == Arm::None;
    return endsAtTheNearerLine ? way.near + stroke : way.far;
}

} // namespace

QImage BoxTile(const BoxArms& arms, QSize cell, int stroke, const QColor& ink)
{
    QImage tile(cell, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    const int w = cell.width();
    const int h = cell.height();
    const Lines columns = LinesAcross(std::max(arms.up, arms.down), w, stroke);
    const Lines rows = LinesAcross(std::max(arms.left, arms.right), h, stroke);
    const int leftmost = columns.at[0];
    const int rightmost = columns.at[columns.count - 1] + stroke;
    const int top = rows.at[0];
    const int bottom = rows.at[rows.count - 1] + stroke;

    const auto sideOf = [](const Lines& lines, int i, Arm before, Arm after) {
        return lines.count == 1 ? Arm::None : i == 0 ? before : after;
    };
    if (arms.up != Arm::None) {
        const Way way {arms.up, arms.down, arms.left, arms.right, top, bottom};
        const Lines lines = LinesAcross(arms.up, w, stroke);
        for (int i = 0; i < lines.count; ++i)
            painter.fillRect(QRect(lines.at[i], 0, stroke, Reach(way, sideOf(lines, i, arms.left, arms.right), stroke)), ink);
    }
    if (arms.down != Arm::None) {
        const Way way {arms.down, arms.up, arms.left, arms.right, h - bottom, h - top};
        const Lines lines = LinesAcross(arms.down, w, stroke);
        for (int i = 0; i < lines.count; ++i) {
            const int reach = Reach(way, sideOf(lines, i, arms.left, arms.right), stroke);
            painter.fillRect(QRect(lines.at[i], h - reach, stroke, reach), ink);
        }
    }
    if (arms.left != Arm::None) {
        const Way way {arms.left, arms.right, arms.up, arms.down, leftmost, rightmost};
        const Lines lines = LinesAcross(arms.left, h, stroke);
        for (int i = 0; i < lines.count; ++i)
            painter.fillRect(QRect(0, lines.at[i], Reach(way, sideOf(lines, i, arms.up, arms.down), stroke), stroke), ink);
    }
    if (arms.right != Arm::None) {
        const Way way {arms.right, arms.left, arms.up, arms.down, w - rightmost, w - leftmost};
        const Lines lines = LinesAcross(arms.right, h, stroke);
        for (int i = 0; i < lines.count; ++i) {
            const int reach = Reach(way, sideOf(lines, i, arms.up, arms.down), stroke);
            painter.fillRect(QRect(w - reach, lines.at[i], reach, stroke), ink);
        }
    }
    return tile;
}
