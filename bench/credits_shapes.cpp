/*
 * Generates credits texts of an exact byte count, in CP437 bytes, by repeating a few rows and
 * cutting the result. CreditsArt and WordLines give lines, CreditsArtOneLine joins the art into
 * one line, and CreditsShapeNamed picks among them by name.
 */
#include "credits_shapes.h"

#include "credits/credits_file.h"

namespace {

// Rows of blocks and box lines only, 78 cells each.
const QByteArray ArtOnlyRows[] = {
    "\xC9" + QByteArray(76, '\xCD') + "\xBB",
    "\xBA" + QByteArray(19, '\xB0') + QByteArray(19, '\xB1') + QByteArray(19, '\xB2') + QByteArray(19, '\xDB') + "\xBA",
    "\xC7" + QByteArray(37, '\xC4') + "\xC5\xC5" + QByteArray(37, '\xC4') + "\xB6",
    "\xBA" + QByteArray(38, '\xDC') + QByteArray(38, '\xDF') + "\xBA",
    "\xC8" + QByteArray(76, '\xCD') + "\xBC",
};

// Whole rows are added in turn until size is reached, then the surplus is cut, so the text can end
// inside a row: 100 bytes of 80-byte lines are one line and 20 bytes of the next. A row with its
// line end must not be empty, or the loop would not end.
QByteArray Repeated(qint64 size, const QByteArray* rows, int count, const QByteArray& lineEnd)
{
    QByteArray text;
    // The spare 100 bytes hold the overshoot of the last row, which is about 80 bytes long here.
    text.reserve(size + 100);
    for (int i = 0; text.size() < size; ++i)
        text += rows[i % count] + lineEnd;
    text.truncate(size);
    return text;
}

// Lines of words of 78 columns and CR LF: 80 bytes a line.
QByteArray WordLines(qint64 size)
{
    static const QByteArray words = "greets to the scene from velmor and friends, coded in the nineties ";
    QByteArray line;
    // The phrase has 67 characters, so it is added twice and the 134 cut to 78.
    while (line.size() < 78)
        line += words;
    line.truncate(78);
    return Repeated(size, &line, 1, "\r\n");
}

} // namespace

QByteArray CreditsArt(qint64 size)
{
    const QByteArray lines[] = {
        "\xC9" + QByteArray(76, '\xCD') + "\xBB",
        "\xBA  " + QByteArray(20, '\xB0') + QByteArray(12, '\xB1') + QByteArray(10, '\xB2') + QByteArray(10, '\xDB')
            + "  greets to the scene  " + "\xBA",
        "\xBA \xDA" + QByteArray(20, '\xC4') + "\xBF  \xB3 Velmor \x9A\x81\x84 \xB3  " + QByteArray(20, '\xDC')
            + "      \xBA",
        "\xC8" + QByteArray(76, '\xCD') + "\xBC",
    };
    return Repeated(size, lines, 4, "\r\n");
}

QByteArray CreditsArtOneLine(qint64 size, bool words)
{
    // Line ends and blanks are far less than half of the art.
    QByteArray art = CreditsArt(2 * size).replace("\r\n", "");
    if (!words)
        art.replace(" ", "");
    // Cut last, since the removals above shorten the text.
    art.truncate(size);
    return art;
}

// The names have to match CreditsShapeNames in the header.
std::optional<CreditsShape> CreditsShapeNamed(const QString& name)
{
    const int rows = int(std::size(ArtOnlyRows));
    if (name == QLatin1String("Lines4K"))
        return CreditsShape {CreditsArt(4 * 1024), false};
    if (name == QLatin1String("Lines1M"))
        return CreditsShape {WordLines(CreditsFileLimit), false};
    if (name == QLatin1String("ArtLines1M"))
        return CreditsShape {Repeated(CreditsFileLimit, ArtOnlyRows, rows, "\r\n"), false};
    if (name == QLatin1String("OneLine1M"))
        return CreditsShape {CreditsArtOneLine(CreditsFileLimit, false), true};
    // With an empty line end the same rows run together into one line, which holds no blank.
    if (name == QLatin1String("ArtOneLine1M"))
        return CreditsShape {Repeated(CreditsFileLimit, ArtOnlyRows, rows, ""), true};
    return std::nullopt;
}
