#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The credits text of a file's bytes: each line of the file followed by CR LF. A line ends at CR, at CR LF
// or at a lone LF; a file that ends with a line end gives no further, empty line. A Ctrl+Z (byte 26) ends
// the text, as it ends a DOS text file. Every other byte stays as it is.
QByteArray CreditsText(QByteArrayView fileBytes);
