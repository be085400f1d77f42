#include "shell/desktop_handover.h"

#include "platform/text/system_error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <optional>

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

QStringList UriListUrls(const QByteArray& list)
{
    // Not QMimeData::urls(): it takes every line for a URL, a comment too, and hands back QUrl's tolerant
    // reading of each, in which an invalid one is an empty URL.
    QStringList urls;
    for (const QByteArray& line : list.split('\n')) {
        // Blanks around a line are no part of a URI; Qt's own reading drops them too, and the CR of a CRLF.
        const QByteArray text = line.trimmed();
        if (!text.isEmpty() && !text.startsWith('#'))
            urls << QString::fromUtf8(text);
    }
    return urls;
}

namespace {

// A URL's path with its dot segments ("." and "..") removed, as RFC 3986 5.2.4 removes them.
QString RemoveDotSegments(const QString& path)
{
    // RFC 3986 5.2.4, step by step. Not QUrl::NormalizePathSegments: it also merges "//" into "/" (so that
    // "//server/share" would become a local "/server/share", and "a//../b" "b" where the URL means "a/b"),
    // and keeps a ".." above the root that a URL drops.
    QString input = path;
    QString output;
    while (!input.isEmpty()) {
        if (input.startsWith(u"../"))
            input.remove(0, 3);
        else if (input.startsWith(u"./"))
            input.remove(0, 2);
        else if (input.startsWith(u"/./"))
            input.remove(0, 2);
        else if (input == u"/.")
            input = QStringLiteral("/");
        else if (input.startsWith(u"/../") || input == u"/..") {
            input = u'/' + input.mid(input == u"/.." ? 3 : 4);
            output.truncate(qMax<qsizetype>(output.lastIndexOf(u'/'), 0));
        } else if (input == u"." || input == u"..")
            input.clear();
        else {
            // The first segment, with the "/" before it, if any, up to the next "/".
            const qsizetype end = input.indexOf(u'/', input.startsWith(u'/') ? 1 : 0);
            const qsizetype length = end < 0 ? input.size() : end;
            output += input.left(length);
            input.remove(0, length);
        }
    }
    return output;
}

} // namespace

std::optional<platform::NameText> LocalFileOfDroppedUrl(const QString& text)
{
    // QUrl's default, tolerant reading makes sense of what is no URL: it gives a host it cannot read as
    // none, so "file://SERVER$/x" would be a local file, and takes a "\" into a path.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"file")
        return std::nullopt;
    // A file URL (RFC 8089) has neither a query nor a fragment, which QUrl::toLocalFile() would drop.
    if (url.hasQuery() || url.hasFragment())
        return std::nullopt;
    // Its authority is the host alone: a user or a port names a service, not a file. An empty user still
    // leaves its "@" in the authority. An empty port is none (RFC 3986 6.2.3), as QUrl takes it.
    if (url.authority(QUrl::FullyEncoded).contains(u'@') || url.port() != -1)
        return std::nullopt;
    // A file URL of another host names a file there, though its path may name one here too. QUrl gives
    // the host in lower case.
    if (!(url.host().isEmpty() || url.host() == u"localhost"))
        return std::nullopt;

    // The path as the URL writes it: QUrl has decoded "%2E" to "." already, as a URL means it, and keeps
    // every other escape.
    const QString written = url.path(QUrl::FullyEncoded);
    // An encoded separator is a character of a name in a URL, but would be a separator in the file name.
    if (written.contains(u"%2F", Qt::CaseInsensitive))
        return std::nullopt;
#ifdef Q_OS_WIN
    if (written.contains(u"%5C", Qt::CaseInsensitive))
        return std::nullopt;
#endif
    // A rootless path ("file:tmp/y.iso") has no folder to start from but the working one. Asked before the dot
    // segments go: RFC 3986 takes them out of a path from the root, and makes "a/../y.iso" the "/y.iso".
    if (!written.startsWith(u'/'))
        return std::nullopt;
    const QString path = RemoveDotSegments(written);
#ifdef Q_OS_WIN
    // A drive's full path, "/C:/…": without the drive, or with "C:" alone, Windows would take the path from
    // the working drive or folder, and "//server/share" is another machine's.
    const bool full = path.size() >= 4 && path[0] == u'/' && path[1].isLetter() && path[1].unicode() < 0x80
                      && path[2] == u':' && path[3] == u'/';
#else
    // A path from the root. "//" would open as "/" here, but is no absolute path of a URL (RFC 3986
    // path-absolute): "file:////server/share/x" is the UNC name of another machine's file.
    const bool full = path.startsWith(u'/') && !path.startsWith(u"//");
#endif
    if (!full)
        return std::nullopt;

    QUrl local;
    local.setScheme(QStringLiteral("file"));
    local.setPath(path, QUrl::StrictMode);
    const platform::NameText name = platform::LocalFileName(local);
    // "%00" decodes to a NUL, where the system would end the name.
    if (name.text.isEmpty() || name.text.contains(QChar::Null))
        return std::nullopt;
    return name;
}

platform::NameText ImageFromDrop(const QMimeData& data)
{
    // Its bytes, not QMimeData::urls(), which is read from this very data: where that gives a URL, this
    // gives its text. X11 hands over the bytes as they came; Qt for Windows those of a format registered as
    // "text/uri-list" too, but it gives CF_HDROP's files as QUrl::fromLocalFile() writes them and a
    // "UniformResourceLocatorW" as QUrl's tolerant reading writes it (nothing, where that is invalid).
    const QStringList urls = UriListUrls(data.data(QStringLiteral("text/uri-list")));
    if (urls.isEmpty())
        return {};
    return LocalFileOfDroppedUrl(urls.first()).value_or(platform::NameText {});
}
