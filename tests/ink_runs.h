#pragma once

#include <QImage>
#include <QList>
#include <QPair>

// The runs of ink pixels along one pixel row or column of an image, as their first and last pixels.
inline QList<QPair<int, int>> InkRuns(const QImage& image, QRgb ink, Qt::Orientation along, int at, int from, int to)
{
    QList<QPair<int, int>> runs;
    for (int i = from; i <= to; ++i) {
        const QRgb pixel = along == Qt::Horizontal ? image.pixel(i, at) : image.pixel(at, i);
        if (pixel != ink)
            continue;
        if (!runs.isEmpty() && runs.last().second == i - 1)
            runs.last().second = i;
        else
            runs.append({i, i});
    }
    return runs;
}
