#include "credits/credits_text.h"

QByteArray CreditsText(QByteArrayView fileBytes)
{
    const qsizetype endOfFile = fileBytes.indexOf('\x1a');
    const QByteArrayView bytes = endOfFile < 0 ? fileBytes : fileBytes.first(endOfFile);

    QByteArray text;
    // A lone CR or LF grows to two bytes; most files end their lines with CR LF already.
    text.reserve(bytes.size() + 2);
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype lineEnd = pos;
        while (lineEnd < bytes.size() && bytes[lineEnd] != '\r' && bytes[lineEnd] != '\n')
            ++lineEnd;
        text.append(bytes.sliced(pos, lineEnd - pos));
        text.append("\r\n", 2);
        if (lineEnd == bytes.size())
            break;
        pos = lineEnd + 1;
        if (bytes[lineEnd] == '\r' && pos < bytes.size() && bytes[pos] == '\n')
            ++pos;
    }
    return text;
}
