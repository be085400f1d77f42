#pragma once

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <limits>

// A size as the window shows it: a signed fixed-point number held as a count of ten-thousandths.
class ImageSize {
public:
    static constexpr qint64 Scale = 10000;

    // The largest whole numbers it can hold; a size beyond them is held as the nearest of them.
    static constexpr qint64 LargestWhole = std::numeric_limits<qint64>::max() / Scale;
    static constexpr qint64 SmallestWhole = std::numeric_limits<qint64>::min() / Scale;

    static constexpr ImageSize FromWhole(qint64 whole)
    {
        return ImageSize(std::clamp(whole, SmallestWhole, LargestWhole) * Scale);
    }
    constexpr qint64 TenThousandths() const { return m_tenThousandths; }

    // The whole part in plain decimal digits, a minus sign first when negative: no grouping, no decimals.
    QString Text() const { return QString::number(m_tenThousandths / Scale); }

    friend constexpr bool operator==(ImageSize, ImageSize) = default;

private:
    explicit constexpr ImageSize(qint64 tenThousandths)
        : m_tenThousandths(tenThousandths)
    {
    }

    qint64 m_tenThousandths;
};
