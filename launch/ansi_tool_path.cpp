/*
 * Decides in which form an image's path can be given to a tool, or builds the message that says
 * why no form will do. PathTheToolReads tries the long path first, then the short form, and only
 * when both fail gathers sentences on the letters, the length, the short form and the remedies.
 * The caller fills ToolPathReading beforehand; nothing here asks the system for a short name.
 */
#include "launch/ansi_tool_path.h"

#include "launch/ansi_code_page.h"
#include "launch/cannot_start.h"

#include <QCoreApplication>

#include <algorithm>

namespace launch {
namespace {

bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Each letter with its code points, since some look like others (Ａ, ＂) and an accent may stand apart.
QString LetterList(const QStringList& letters)
{
    // Code points are taken from UCS-4, so a surrogate pair gives one number, while an e with a
    // separate accent gives two: U+0065 U+0301.
    QStringList named;
    for (const QString& letter : letters) {
        QStringList points;
        for (const char32_t point : letter.toUcs4())
            points << QStringLiteral("U+") + QString::number(quint32(point), 16).rightJustified(4, u'0').toUpper();
        named << QStringLiteral("%1 (%2)").arg(letter, points.join(u' '));
    }
    return named.join(QStringLiteral(", "));
}

// Expects a short form that IsReadableShortForm has turned down, or none at all. The checks run
// from the broadest cause to the narrowest, and the first that holds gives the sentence.
QString WhyNoShortForm(const QString& windowsPath, const std::optional<platform::ShortPath>& shortPath)
{
    if (windowsPath.startsWith(WineUnixPathPrefix))
        return QCoreApplication::translate("Launch", "It lies on none of wine's drives, and only there do names have "
                                                     "a short name (8.3) that the tool could read instead.");
    if (shortPath && !shortPath->failure.isEmpty())
        return QCoreApplication::translate("Launch", "Its short name (8.3), which the tool could read instead, "
                                                     "could not be asked for: %1")
            .arg(shortPath->failure);
    if (!shortPath || shortPath->path.isEmpty() || !IsAscii(shortPath->path))
        return QCoreApplication::translate("Launch", "It has no short name (8.3) in ASCII letters that the tool "
                                                     "could read instead.");
    if (!shortPath->sameFile)
        return QCoreApplication::translate("Launch", "Its short name %1 opens another file.").arg(shortPath->path);
    // With failure, empty path, non-ASCII letters and another file ruled out, length is the one
    // condition of IsReadableShortForm left to fail. A condition added there needs its own branch
    // above, or this sentence would give a wrong reason.
    return QCoreApplication::translate("Launch", "Its short name (8.3) still has %1 characters.")
        .arg(shortPath->path.size());
}

// Whether the tool gets windowsPath as it is. Under wine, only wine can say that of a letter that is not
// ASCII: it neither composes nor decomposes accents as the C library's conversion does.
bool LongFormReaches(const QString& windowsPath, const ToolPathReading& reading, ToolHost host)
{
    // Length counts even for plain ASCII: 259 characters pass, 260 do not.
    if (windowsPath.size() >= AnsiPathLimit)
        return false;
    if (host == ToolHost::Windows)
        return SurvivesAnsiCodePage(windowsPath, reading.ansiCodePage);
    if (IsAscii(windowsPath))
        return true;
    // No short path answer, or one that leaves longFormKept unset, counts as not kept. Under wine
    // a non-ASCII path therefore needs reading.shortPath filled, even where its letters are in the
    // code page.
    return reading.shortPath && reading.shortPath->longFormKept.value_or(false);
}

} // namespace

bool IsReadableShortForm(const platform::ShortPath& shortPath)
{
    return shortPath.failure.isEmpty() && !shortPath.path.isEmpty() && IsAscii(shortPath.path)
           && shortPath.path.size() < AnsiPathLimit && shortPath.sameFile;
}

bool NeedsShortForm(const QString& windowsPath, int codePage)
{
    return windowsPath.size() >= AnsiPathLimit || !SurvivesAnsiCodePage(windowsPath, codePage);
}

std::variant<QString, platform::Failure> PathTheToolReads(const QString& imagePath, const QString& windowsPath,
                                                          const ToolPathReading& reading, ToolHost host)
{
    // A wide tool gets the long path with no check of letters or length.
    if (reading.commandLine == CommandLineKind::Wide || LongFormReaches(windowsPath, reading, host))
        return windowsPath;
    if (reading.shortPath && IsReadableShortForm(*reading.shortPath))
        return reading.shortPath->path;

    // Can be empty here: the path may be too long but otherwise readable, or wine may not have
    // confirmed a letter that the code page holds.
    const QStringList letters = LettersOutsideCodePage(windowsPath, reading.ansiCodePage);
    QStringList why;
    if (!letters.isEmpty())
        why << QCoreApplication::translate("Launch", "The tool reads its arguments in the ANSI code page %1, which "
                                                     "lacks these letters of the path: %2.")
                   .arg(reading.ansiCodePage)
                   .arg(LetterList(letters));
    else if (windowsPath.size() < AnsiPathLimit)
        why << QCoreApplication::translate("Launch", "The tool reads its arguments in the ANSI code page %1, "
                                                     "through which wine does not bring every letter of the path "
                                                     "as it is.")
                   .arg(reading.ansiCodePage);
    // Added to the sentence on letters, not instead of it: a path of 300 characters with a letter
    // outside the code page gets both, an ASCII one of 300 gets this alone.
    if (windowsPath.size() >= AnsiPathLimit)
        why << QCoreApplication::translate("Launch", "The path has %1 characters, and a tool that reads its "
                                                     "arguments in the ANSI code page reads fewer than %2.")
                   .arg(windowsPath.size())
                   .arg(AnsiPathLimit);
    why << WhyNoShortForm(windowsPath, reading.shortPath);
    // The remedies follow the same cases as the causes above, so the two sets of conditions must
    // change together.
    if (!letters.isEmpty())
        why << QCoreApplication::translate("Launch", "Rename the image (or its folders) without these letters and "
                                                     "choose it again.");
    else if (windowsPath.size() < AnsiPathLimit)
        why << QCoreApplication::translate("Launch", "Rename the image (or its folders) with ASCII letters only "
                                                     "and choose it again.");
    if (windowsPath.size() >= AnsiPathLimit)
        why << QCoreApplication::translate("Launch", "Move the image to a shorter path and choose it again.");
    if (host == ToolHost::Windows)
        why << QCoreApplication::translate("Launch", "Or turn short names on (as an administrator: fsutil 8dot3name "
                                                     "set 0) and copy the image anew, since only files made after "
                                                     "that get one.");
    return CannotStartOnImage(imagePath, why.join(u' '));
}

} // namespace launch
