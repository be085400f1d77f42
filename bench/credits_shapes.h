#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// CP437 art: double and single frames, shades and blocks, with CR LF, as DOS credits files are drawn.
QByteArray CreditsArt(qint64 size);

// The art as one line: without its line ends, and without its blanks as well when words is false, so that
// the line has no place to wrap at a word boundary.
QByteArray CreditsArtOneLine(qint64 size, bool words);

// A credits file by the shape of its text, as the real-X cases name it.
struct CreditsShape {
    QByteArray bytes;
    // One line, which a bare box wraps anywhere.
    bool oneLine = false;
};

// Lines4K, Lines1M, ArtLines1M, OneLine1M, ArtOneLine1M; nothing for another name.
std::optional<CreditsShape> CreditsShapeNamed(const QString& name);

inline constexpr const char* CreditsShapeNames[] = {"Lines4K", "Lines1M", "ArtLines1M", "OneLine1M", "ArtOneLine1M"};
