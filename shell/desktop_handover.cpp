#include "shell/desktop_handover.h"

#include "platform/text/system_error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <cstdio>

namespace {

QString Help()
{
    return QCoreApplication::translate("CommandLine",
                                       "Usage: velmor-gui [OPTION]... [IMAGE]\n"
                                       "Opens the VELMOR GUI window, which starts velmor13f.exe on a disc image:\n"
                                       "IMAGE, when one is named (the first of several), or the one chosen in the\n"
                                       "window. The tool is not part of the program: it is taken from the program's\n"
                                       "folder, else from velmor-gui in the user's data folder.\n"
                                       "A name that begins with \"-\" goes after \"--\": velmor-gui -- -rf.iso\n"
                                       "\n"
                                       "Options:\n"
                                       "  -h, --help     Show this help and exit.\n"
                                       "  -v, --version  Show the version and exit.\n"
                                       "\n"
                                       "The options of every Qt program (-style, -platform, -reverse, ...) are taken "
                                       "too.\n");
}

// The parser's refusals that the program's options allow, in the program's own catalogue too, so that a
// refusal is not half English where Qt's translations are not installed.
[[maybe_unused]] constexpr const char* kParserRefusals[] = {
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown option '%1'."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unknown options: %1."),
    QT_TRANSLATE_NOOP("QCommandLineParser", "Unexpected value after '%1'."),
};

bool IsEndOfOptions(const QString& text)
{
    return text == u"--";
}

bool LooksLikeOption(const QString& text)
{
    return text.startsWith(u'-') && text != u"-";
}

// Windows programs answer "/?" with their help, as the system's own commands do. Elsewhere it is a path.
bool IsWindowsHelp(const QString& text)
{
#ifdef Q_OS_WIN
    return text == u"/?";
#else
    Q_UNUSED(text);
    return false;
#endif
}

// The first name that is not an option, as the parser has taken it; with no option that takes a value,
// that is the first after "--" or the first before it that does not begin with "-" ("-" alone is a name).
platform::NameText FirstName(const QList<platform::NameText>& arguments)
{
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& text = arguments[i].text;
        if (!optionsEnded && IsEndOfOptions(text))
            optionsEnded = true;
        else if (optionsEnded || !LooksLikeOption(text))
            return arguments[i];
    }
    return {};
}

// The argument that the parser did not know, as it was given, or an empty text.
QString FirstUnknownOption(const QList<platform::NameText>& arguments, const QStringList& unknownNames)
{
    for (qsizetype i = 1; i < arguments.size() && !IsEndOfOptions(arguments[i].text); ++i) {
        const QString& text = arguments[i].text;
        if (!LooksLikeOption(text))
            continue;
        const QString name = text.mid(text.startsWith(u"--") ? 2 : 1).section(u'=', 0, 0);
        if (unknownNames.contains(name))
            return text;
    }
    return {};
}

} // namespace

CommandLine ReadCommandLine(const QList<platform::NameText>& arguments)
{
    QCommandLineParser parser;
    // "-rf.iso" is one unknown option, not six letters, so the refusal can name it.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")}, {});
    parser.addOption(help);
    parser.addOption(version);

    // A program may be started with no arguments at all, not even its name.
    QStringList texts {QStringLiteral("velmor-gui")};
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& text = arguments[i].text;
        optionsEnded = optionsEnded || IsEndOfOptions(text);
        texts << (!optionsEnded && IsWindowsHelp(text) ? QStringLiteral("--help") : text);
    }
    if (!parser.parse(texts)) {
        QString message = QStringLiteral("velmor-gui: %1\n").arg(parser.errorText());
        if (const QString unknown = FirstUnknownOption(arguments, parser.unknownOptionNames()); !unknown.isEmpty())
            message += QCoreApplication::translate("CommandLine", "An image of that name goes after \"--\": "
                                                                  "velmor-gui -- %1").arg(unknown) + u'\n';
        message += QCoreApplication::translate("CommandLine", "Try \"velmor-gui --help\" for more information.") + u'\n';
        return {CommandLine::Refuse, {}, message, 2};
    }
    if (parser.isSet(help))
        return {CommandLine::Help, {}, Help(), 0};
    if (parser.isSet(version))
        return {CommandLine::Version, {}, QStringLiteral("velmor-gui " VELMOR_VERSION "\n"), 0};
    return {CommandLine::Run, FirstName(arguments), {}, 0};
}

int Answer(const CommandLine& line, const platform::ClosedAtStart& closed)
{
    const bool toError = line.action == CommandLine::Refuse;
    std::FILE* stream = toError ? stderr : stdout;
    // What goes to the null device put in place of a closed output is lost all the same.
    int error = (toError ? closed.error : closed.output) ? EBADF : 0;
    errno = 0;
    if (error == 0 && (std::fputs(line.message.toLocal8Bit().constData(), stream) < 0 || std::fflush(stream) != 0))
        error = errno != 0 ? errno : EIO;
    if (error == 0)
        return line.exitStatus;
    if (!toError && !closed.error) {
        const QString said = QCoreApplication::translate("CommandLine", "velmor-gui: the answer could not be "
                                                                        "written to the standard output: %1\n")
                                 .arg(platform::SystemErrorText(error));
        std::fputs(said.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
    }
    return toError ? line.exitStatus : 1;
}

int ArgumentsForQt(int argc, char** argv)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argv);
    return argc;
#else
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--") == 0)
            return i;
    return argc;
#endif
}

platform::NameText ImageFromDrop(const QMimeData& data)
{
    if (!data.hasUrls())
        return {};
    QUrl first = data.urls().value(0);
    // A file URL of another host names a file there, though its path may name one here too. QUrl gives
    // the host in lower case.
    if (!first.isLocalFile() || !(first.host().isEmpty() || first.host() == u"localhost"))
        return {};
    first.setHost({});
    const platform::NameText name = platform::LocalFileName(first);
    // "%00" decodes to a NUL, where the system would end the name.
    return name.text.contains(QChar::Null) ? platform::NameText {} : name;
}
