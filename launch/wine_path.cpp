/*
 * Turns absolute Unix paths into names by which Windows programs under wine open them, or into a
 * reason why that fails. The entries of a dosdevices folder become the drive list that WinePath
 * matches a path against. WinePath and WhyWineCannotRunFrom both walk the names between the
 * slashes and share the same refusals. They part at names that the plain form would alter: the
 * first escapes the path, the second refuses it. Nothing here looks at the disc, so the result is
 * only as good as the links the caller resolved.
 */
#include "launch/wine_path.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace launch {
namespace {

// Characters Windows does not allow in a name; wine answers "invalid name" for them in every form.
// The backslash would split the name into folders. Empty when the name has none.
QString WhyForbidden(const QString& name)
{
    for (const QChar c : name) {
        if (c == u'\\')
            return QCoreApplication::translate("Launch", "Its path holds a backslash (\\), which Windows programs "
                                                         "read as a folder separator.");
        if (c.unicode() < 0x20)
            return QCoreApplication::translate("Launch", "Its path holds a control character (code %1).")
                .arg(c.unicode());
        if (QStringView(u"\"*?<>|").contains(c))
            return QCoreApplication::translate("Launch", "Its path holds the character %1, which Windows does not "
                                                         "allow in file names.")
                .arg(c);
    }
    return {};
}

// Names that the plain drive form opens as a DOS device, whatever follows the first dot.
bool IsDosDeviceName(const QString& name)
{
    static const QRegularExpression device(QStringLiteral("^(con|prn|aux|nul|com[1-9]|lpt[1-9]|conin\\$|conout\\$) *$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only the part before the first dot or colon counts, with blanks after it allowed: "nul.iso"
    // is tested as "nul" and matches, "com10" does not.
    return device.match(name.section(u'.', 0, 0).section(u':', 0, 0)).hasMatch();
}

// Windows drops a closing dot or blank from a name in the plain form.
bool EndsInDotOrBlank(const QString& name)
{
    return name.endsWith(u'.') || name.endsWith(u' ');
}

// A "." or ".." is folded away by Windows without a look at links.
std::optional<WinePathRefusal> WhyRefused(const QString& name)
{
    if (name == u"." || name == u"..")
        return WinePathRefusal {QCoreApplication::translate("Launch", "Its path holds \"%1\" as a folder name.").arg(name)};
    if (const QString why = WhyForbidden(name); !why.isEmpty())
        return WinePathRefusal {why};
    return std::nullopt;
}

} // namespace

QString WinePrefixOf(const platform::WineSettings& settings)
{
    if (!settings.prefixVariable.isEmpty())
        return settings.prefixVariable;
    const QString home = settings.homeVariable.isEmpty() ? settings.accountHome : settings.homeVariable;
    // A home of "/" is cut to nothing here and gives "/.wine", not "//.wine".
    return (home.endsWith(u'/') ? home.chopped(1) : home) + QStringLiteral("/.wine");
}

QList<WineDrive> WineDrivesOf(const std::optional<QList<platform::DosDevice>>& dosdevices)
{
    if (!dosdevices)
        return {{u'Z', QStringLiteral("/")}};
    QList<WineDrive> drives;
    for (const platform::DosDevice& entry : *dosdevices) {
        // front() needs a character, so an empty name gets a null letter, which the range check
        // below turns away.
        const QChar letter = entry.name.isEmpty() ? QChar() : entry.name.front();
        if (entry.name.size() == 2 && entry.name.endsWith(u':') && letter >= u'a' && letter <= u'z'
            && !entry.folder.isEmpty())
            drives.append({letter.toUpper(), entry.folder});
    }
    return drives;
}

std::optional<WinePathRefusal> WhyWineCannotRunFrom(const QString& path)
{
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        if (std::optional<WinePathRefusal> refusal = WhyRefused(name))
            return refusal;
        if (IsDosDeviceName(name) || EndsInDotOrBlank(name))
            return WinePathRefusal {QCoreApplication::translate("Launch", "Its path holds the name \"%1\", which "
                                                                          "wine would read as another name or as a "
                                                                          "device when it starts a program.")
                                        .arg(name)};
    }
    return std::nullopt;
}

std::variant<QString, WinePathRefusal> WinePath(const QString& path, const QList<WineDrive>& drives)
{
    if (!path.startsWith(u'/'))
        return path;

    bool plainIsExact = true;
    for (const QString& name : path.split(u'/', Qt::SkipEmptyParts)) {
        if (std::optional<WinePathRefusal> refusal = WhyRefused(name))
            return *refusal;
        // One inexact name anywhere in the path, a folder included, is enough to escape the whole
        // form.
        plainIsExact = plainIsExact && !IsDosDeviceName(name) && !EndsInDotOrBlank(name);
    }
    const auto windowsForm = [&](const QString& prefix, const QString& rest) {
        QString form = prefix + rest;
        // After the "\\?\" prefix Windows no longer turns slashes into backslashes, so they must
        // all be replaced here.
        form.replace(u'/', u'\\');
        return plainIsExact ? form : QStringLiteral("\\\\?\\") + form;
    };

    QList<WineDrive> longestFirst = drives;
    // The deepest folder must be tried first, or a drive at "/" would win over each of the others.
    // The sort is stable, so of two drives on the same folder the one listed first is taken.
    std::stable_sort(longestFirst.begin(), longestFirst.end(),
                     [](const WineDrive& a, const WineDrive& b) { return a.folder.size() > b.folder.size(); });
    for (const WineDrive& drive : longestFirst) {
        const QString folder = drive.folder.endsWith(u'/') ? drive.folder.chopped(1) : drive.folder;
        // The added slash keeps a drive at "/mnt/cd" from claiming "/mnt/cd2/a.iso";
        // "/mnt/cd/a.iso" on drive D gives "D:\a.iso". A drive at "/" has become an empty folder
        // and so matches every absolute path.
        if (path.startsWith(folder + u'/'))
            return windowsForm(drive.letter.toUpper() + QStringLiteral(":/"), path.mid(folder.size() + 1));
    }
    // The path's own leading slash becomes the separator after "unix".
    return QStringLiteral("\\\\?\\unix") + QString(path).replace(u'/', u'\\');
}

} // namespace launch
