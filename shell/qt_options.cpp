#include "shell/qt_options.h"

#include <span>

namespace {

enum class Value {
    None,
    // The next argument, when there is one; the option goes even when it is the last.
    Next,
    // The next argument; as the last, the option is not Qt's and stays.
    NextWhenGiven,
    // The option is a prefix that holds the value: "-style=fusion".
    Joined,
};

struct QtOption {
    QLatin1StringView name;
    Value value;
};

// Each pass goes over what the one before has left, in the order in which QApplication's constructor
// makes them, so that a value that looks like an option is taken by the pass that takes it in Qt.
constexpr QtOption kPlatformPass[] = {
    {QLatin1StringView("platformpluginpath"), Value::Next},
    {QLatin1StringView("platform"), Value::Next},
    {QLatin1StringView("platformtheme"), Value::Next},
    {QLatin1StringView("qwindowgeometry"), Value::Next},
    {QLatin1StringView("qwindowtitle"), Value::Next},
    {QLatin1StringView("qwindowicon"), Value::Next},
#ifndef Q_OS_WIN
    // Qt's short names where xcb is the platform it tries first.
    {QLatin1StringView("geometry"), Value::Next},
    {QLatin1StringView("title"), Value::Next},
    {QLatin1StringView("icon"), Value::Next},
#endif
};
#ifndef Q_OS_WIN
// The xcb platform's own, which it takes once it has connected to its display.
constexpr QtOption kXcbPass[] = {
    {QLatin1StringView("display"), Value::NextWhenGiven},
    {QLatin1StringView("name"), Value::NextWhenGiven},
    {QLatin1StringView("nograb"), Value::None},
    {QLatin1StringView("dograb"), Value::None},
    {QLatin1StringView("visual"), Value::NextWhenGiven},
};
#endif
constexpr QtOption kCorePass[] = {
    {QLatin1StringView("qmljsdebugger="), Value::Joined},
    {QLatin1StringView("qmljsdebugger"), Value::NextWhenGiven},
};
constexpr QtOption kGuiPass[] = {
    {QLatin1StringView("plugin"), Value::Next},
    {QLatin1StringView("reverse"), Value::None},
    {QLatin1StringView("session"), Value::NextWhenGiven},
    {QLatin1StringView("testability"), Value::None},
    {QLatin1StringView("style="), Value::Joined},
    {QLatin1StringView("style"), Value::NextWhenGiven},
};
constexpr QtOption kWidgetsPass[] = {
    {QLatin1StringView("qdevel"), Value::None},
    {QLatin1StringView("qdebug"), Value::None},
    {QLatin1StringView("stylesheet"), Value::NextWhenGiven},
    {QLatin1StringView("stylesheet="), Value::Joined},
    {QLatin1StringView("widgetcount"), Value::None},
};

// The option of a pass that an argument is, with one dash or two, or none.
const QtOption* OptionOf(const QString& argument, std::span<const QtOption> pass)
{
    if (!argument.startsWith(u'-'))
        return nullptr;
    QStringView name = QStringView(argument).mid(1);
    if (name.startsWith(u'-'))
        name = name.mid(1);
    for (const QtOption& option : pass)
        if (option.value == Value::Joined ? name.startsWith(option.name) : name == option.name)
            return &option;
    return nullptr;
}

QList<platform::NameText> TakeOut(const QList<platform::NameText>& arguments, std::span<const QtOption> pass,
                                  QList<QLatin1StringView>* given = nullptr)
{
    QList<platform::NameText> left = arguments.first(qMin<qsizetype>(arguments.size(), 1));
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QtOption* option = OptionOf(arguments[i].text, pass);
        if (!option) {
            left << arguments[i];
            continue;
        }
        if (given && !(option->value == Value::NextWhenGiven && i + 1 == arguments.size()))
            *given << option->name;
        if (option->value == Value::Next)
            ++i;
        else if (option->value == Value::NextWhenGiven) {
            if (i + 1 < arguments.size())
                ++i;
            else
                left << arguments[i];
        }
    }
    return left;
}

QList<platform::NameText> Passes(const QList<platform::NameText>& arguments, QList<QLatin1StringView>* given)
{
    QList<platform::NameText> left = TakeOut(arguments, kPlatformPass, given);
#ifndef Q_OS_WIN
    left = TakeOut(left, kXcbPass, given);
#endif
    left = TakeOut(left, kCorePass, given);
    left = TakeOut(left, kGuiPass, given);
    return TakeOut(left, kWidgetsPass, given);
}

} // namespace

QList<platform::NameText> WithoutQtOptions(const QList<platform::NameText>& arguments)
{
    return Passes(arguments, nullptr);
}

QList<QLatin1StringView> QtOptionsGiven(const QList<platform::NameText>& arguments)
{
    QList<QLatin1StringView> given;
    Passes(arguments, &given);
    return given;
}
