#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <variant>

// The disc header that both image kinds, GCM and GCiSO, start with.
inline constexpr qsizetype DiscHeaderSize = 0x440;

// What a disc header says of its disc.
struct DiscHeader {
    // Six letters: a console letter, the game code, the region letter, the maker code.
    QString id;
    QChar region;
    QString maker;
    // 0 for the first disc.
    int discNumber = 0;
    int version = 0;
    // Empty when the header's title is empty, holds control characters or is not text in its code page.
    QString title;

    friend bool operator==(const DiscHeader&, const DiscHeader&) = default;
};

// Why a file has no disc header: it is shorter than one, or the magic word is not in its place.
enum class NoDiscHeader { ShortFile, WrongMagic };

using DiscHeaderReading = std::variant<DiscHeader, NoDiscHeader>;

// The disc header in the first bytes of an image. The title is Shift-JIS on a disc of region 'J',
// Windows-1252 on any other.
DiscHeaderReading ReadDiscHeader(QByteArrayView bytes);

// What the window shows of a reading, one line of plain text: "Super Game · GSGE8P · Disc 1", the ID and
// the disc alone without a title, or that no disc header was found.
QString DiscHeaderText(const DiscHeaderReading& reading);
