#include "launch/console_title.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace launch {
namespace {

QString PrintableText(const QString& text, qsizetype maxLength)
{
    QString printable;
    qsizetype length = 0;
    for (const char32_t c : text.toUcs4()) {
        if (length == maxLength) {
            printable += u'…';
            break;
        }
        ++length;
        switch (QChar::category(c)) {
        case QChar::Other_Control:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            // A terminal reads C0 and C1 controls, and DEL, as commands even inside its title's sequence.
            printable += c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x2028
                                 || c == 0x2029
                             ? QChar(u' ')
                             : QChar(QChar::ReplacementCharacter);
            break;
        case QChar::Other_Format:       // bidi overrides would turn the shown name around
        case QChar::Other_Surrogate:    // half a pair is no letter
        case QChar::Other_NotAssigned:
        case QChar::Other_PrivateUse:
            printable += QChar(QChar::ReplacementCharacter);
            break;
        default:
            printable += QString::fromUcs4(&c, 1);
        }
    }
    return printable;
}

} // namespace

QString ConsoleTitle(const QString& toolName, const QString& imageName)
{
    // Some terminals (konsole) show a run of blanks as one: all show the same title then.
    static const QRegularExpression blanks(QStringLiteral(" {2,}"));
    QString title = PrintableText(toolName, ConsoleTitleNameLength) + QStringLiteral(" – ")
                    + PrintableText(imageName, ConsoleTitleNameLength);
    return title.replace(blanks, QStringLiteral(" "));
}

QString TitleWithPercentSignsKept(const QString& title)
{
    return QString(title).replace(u'%', QStringLiteral("%\u2060"));
}

QString FileNameOf(const QString& path, PathSeparators separators)
{
    qsizetype cut = path.lastIndexOf(u'/');
    if (separators == PathSeparators::Windows)
        cut = std::max(cut, path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

} // namespace launch
