#include "launch/wine_run.h"

#include "launch/ansi_code_page.h"
#include "launch/other_accounts.h"
#include "launch/wine_loaders.h"
#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace launch {
namespace {

bool IsAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

WineRun PlanWineRun(const WineFacts& wine, const platform::InheritedLocale& inheritedLocale)
{
    const QByteArray locale = LocaleUnderWine(inheritedLocale);
    const bool inherited = locale == inheritedLocale.name && inheritedLocale.codeset == "UTF-8";
    // Wine's debug channels would bury the tool's words; a choice of the user's travels as it is, as the
    // terminal may not run the tool in this program's environment.
    return {WineProgram(wine.installation),
            wine.prefix,
            wine.debugChannels.value_or(QStringLiteral("-all")),
            inherited ? QByteArray() : locale,
            AnsiCodePageOfLocale(locale),
            WinePath(wine.imageFoldersResolved, WineDrivesOf(wine.dosdevices))};
}

QStringList EnvironmentOf(const WineRun& run, const QString& debugChannels)
{
    QStringList environment {QStringLiteral("WINEPREFIX=") + run.prefix, QStringLiteral("WINEDEBUG=") + debugChannels};
    if (!run.locale.isEmpty())
        environment << QStringLiteral("LC_ALL=") + QString::fromLocal8Bit(run.locale);
    return environment;
}

namespace {

// The helper's question about path, where the helper passes the tool's checks: wine runs what it reads
// the helper's path as (from a folder "prog." that is another folder's), and a helper that another
// account can change answers what that account wants.
std::variant<std::monostate, platform::ShortPathQuestion, HelperRefusal>
HelperQuestion(const WineRun& run, const WineFacts& wine, const QString& path)
{
    const auto refused = [&wine](const QString& why) { return HelperRefusal {wine.helperPath + ": " + why}; };
    if (wine.helperError != 0)
        return refused(platform::SystemErrorText(wine.helperError, QFileInfo(wine.helperPath).fileName()));
    if (const std::optional<WinePathRefusal> refusal = WhyWineCannotRunFrom(wine.helperPath))
        return refused(refusal->reason);
    if (const std::optional<QString> why = WhyWineCannotStart(wine.helperKind, LoadersOf(wine.installation)))
        return refused(*why);
    if (const std::optional<platform::PathOwner> entry
        = wine.helperOwners ? ChangeableByOthers(*wine.helperOwners, wine.account) : std::nullopt)
        return refused(QCoreApplication::translate("Launch", "%1 (%2) can be changed by another account than "
                                                             "yours and root's.")
                           .arg(entry->path, OwnerAndMode(*entry)));
    return platform::ShortPathQuestion {run.program, wine.helperPath, EnvironmentOf(run, QStringLiteral("-all")),
                                        path};
}

} // namespace

std::variant<std::monostate, platform::ShortPathQuestion, HelperRefusal>
ShortFormQuestionOf(const WineRun& run, const WineFacts& wine, CommandLineKind kind)
{
    const QString* path = std::get_if<QString>(&run.imageForm);
    if (kind == CommandLineKind::Wide || !path || path->isEmpty() || run.program.isEmpty()
        || path->startsWith(WineUnixPathPrefix) || (IsAscii(*path) && path->size() < AnsiPathLimit))
        return std::monostate {};
    return HelperQuestion(run, wine, *path);
}

std::variant<std::monostate, platform::ShortPathQuestion, HelperRefusal>
ToolWordQuestionOf(const WineRun& run, const WineFacts& wine, CommandLineKind kind, const QString& windowsToolPath)
{
    if (kind == CommandLineKind::Wide || windowsToolPath.isEmpty() || run.program.isEmpty()
        || !NeedsShortForm(windowsToolPath, run.ansiCodePage))
        return std::monostate {};
    return HelperQuestion(run, wine, windowsToolPath);
}

} // namespace launch
