// The program's operations where users meet them: on a real X server of the bench's own (Xvfb), on Qt's
// xcb platform, with real XTest input; each case in a process of its own that takes the program's side
// and the bare side in turn, a pair of measures at a time. Run by scripts/bench after the offscreen bench;
// --benchmark_filter=REGEX selects cases by name as there ("-REGEX" leaves them out).
//
// A case process is this program again: velmor_xbench --case NAME FIXTURE [SHAPE].

#include "x_case.h"
#include "x_fixture.h"
#include "x_report.h"
#include "x_server.h"
#include "x_wine.h"

#include "../click_words.h"
#include "../credits_shapes.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <cstring>
#include <iostream>
#include <memory>

namespace {

// A row of the case table. The meaning of arguments depends on kind: for Times and AnsiClick the
// first is the name given after --case and the rest follow the fixture folder; for Memory the only
// one is the credits shape, since main names the two sides itself.
struct XCase {
    QString name;
    enum class Kind { Times, Memory, AnsiClick } kind;
    QStringList arguments;
    // The verdict compares with goal, while goalText is only printed, so the two have to be
    // changed together.
    double goal;
    std::string goalText;
};

// The order here is the order of the report, and the names are what the filter is matched against.
QList<XCase> Cases()
{
    QList<XCase> cases;
    for (const char* shape : CreditsShapeNames)
        cases.append({QStringLiteral("X/CreditsWindow/%1 vs BareCreditsBox").arg(QLatin1String(shape)), XCase::Kind::Times,
                      {QStringLiteral("credits"), QLatin1String(shape)}, 1.0, "within 1.0x"});
    for (const char* shape : CreditsShapeNames)
        cases.append({QStringLiteral("X/CreditsWindowMemory/%1 vs BareCreditsBoxMemory").arg(QLatin1String(shape)),
                      XCase::Kind::Memory, {QLatin1String(shape)}, 1.05, "within 1.05x"});
    cases.append({QStringLiteral("X/Click vs BareButtonClick"), XCase::Kind::Times, {QStringLiteral("click")}, 1.05,
                  "within 1.05x"});
    cases.append({QStringLiteral("X/AnsiClick vs AsciiClick"), XCase::Kind::AnsiClick, {QStringLiteral("ansi-click")},
                  1.1, "within 1.1x"});
    cases.append({QStringLiteral("X/ChooseImageInTheWindow vs BareLabelUpdate"), XCase::Kind::Times,
                  {QStringLiteral("choose")}, 1.15, "within 1.15x"});
    cases.append({QStringLiteral("X/frmMainShow vs BareMainWindowShow"), XCase::Kind::Times, {QStringLiteral("startup")},
                  1.1, "within 1.1x"});
    return cases;
}

// The case process's side. It reads argv[2] and argv[3] unchecked, so it needs the argc of at
// least 4 that main tests for. Its result becomes the exit status, which RunCaseProcess takes as a
// failure unless it is 0 or a skip line gave the reason.
int RunCase(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString fixture = QFile::decodeName(argv[3]);
    const QString shape = argc > 4 ? QString::fromLocal8Bit(argv[4]) : QString();
    if (name == QLatin1String("credits"))
        return CreditsTimes(fixture, shape);
    // Both sides of the memory case share one function; the last argument is true for the bare
    // box.
    if (name == QLatin1String("credits-memory") || name == QLatin1String("box-memory"))
        return CreditsMemory(fixture, shape, name == QLatin1String("box-memory"));
    if (name == QLatin1String("click"))
        return Click(fixture);
    if (name == QLatin1String("ansi-click"))
        return AnsiClick(fixture);
    if (name == QLatin1String("choose"))
        return ChooseImage(fixture);
    if (name == QLatin1String("startup"))
        return Startup(fixture);
    return Skip(QStringLiteral("no case ") + name);
}

// What a case process printed.
struct CaseOutput {
    Pairs pairs;
    std::vector<double> values;
    QStringList notes;
    // Empty unless the case gave no usable result; a text here makes main print it in place of the
    // ratio.
    QString skip;
};

// Runs one case to its end, then reads its standard output by the first word of each line: pair,
// value, note or skip. Other lines are passed over, and standard error goes straight through to
// this process's own. The folder decides which copy of the program runs.
CaseOutput RunCaseProcess(const QString& folder, const QStringList& arguments, const QProcessEnvironment& environment)
{
    CaseOutput output;
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(folder + QStringLiteral("/velmor_xbench"), arguments);
    if (!process.waitForFinished(30 * 60 * 1000)) {
        process.kill();
        // Waits until the kill has taken effect; what was printed before it is still read below,
        // so its notes are kept.
        process.waitForFinished();
        output.skip = QStringLiteral("the case did not end within 30 minutes");
    }
    // The piece after the last line break is empty, but splitting it still gives one empty word,
    // so words[0] exists for each line.
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // "pair 0.012 0.010" adds 0.012 to program and 0.010 to bare, a ratio of 1.2. Both sides
        // grow together, so equal indexes stay one pair.
        if (words[0] == "pair" && words.size() == 3) {
            output.pairs.program.push_back(words[1].toDouble());
            output.pairs.bare.push_back(words[2].toDouble());
        } else if (words[0] == "value" && words.size() == 2) {
            output.values.push_back(words[1].toDouble());
        } else if (words[0] == "note") {
            // Five characters are the word and its space; the rest is kept whole, with its own
            // spaces. The same holds for skip.
            output.notes.append(QString::fromUtf8(line.mid(5)));
        } else if (words[0] == "skip") {
            output.skip = QString::fromUtf8(line.mid(5));
        }
    }
    // A reason the case gave itself says more than an exit status and is kept. Measures from a
    // process that failed afterwards are not reported, because the skip text set here takes their
    // place.
    if (output.skip.isEmpty() && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
        output.skip = QStringLiteral("the case process failed (exit status %1)").arg(process.exitCode());
    return output;
}

void Print(const std::string& text)
{
    // Flushed so that each line is out before the next case starts, which may run for minutes.
    std::cout << text << std::flush;
}

// The expression may match anywhere in the name. "Click" selects the two click cases; "-Click"
// matches the same two, but hasMatch() != negative is then false for them and true for the others.
bool Selected(const QString& name, const QString& filter)
{
    // "all" needs its own test, since as an expression it would look for those letters in a name.
    if (filter.isEmpty() || filter == QLatin1String("all") || filter == QLatin1String("."))
        return true;
    const bool negative = filter.startsWith(u'-');
    const QRegularExpression expression(negative ? filter.mid(1) : filter);
    return expression.match(name).hasMatch() != negative;
}

} // namespace

// Two roles in one program: with --case it measures one case, otherwise it prepares the fixture
// and the X server, runs the selected cases one after another and prints their lines. It returns 2
// for an unknown argument and 1 when the bench folder, the fixture or the server fails. A case
// skipped or over its goal still leaves 0.
int main(int argc, char** argv)
{
    // Has to come before the application object below: RunCase makes a QApplication, and a process
    // can have only one application object at a time.
    if (argc >= 4 && std::strcmp(argv[1], "--case") == 0)
        return RunCase(argc, argv);

    QCoreApplication app(argc, argv);
    QString filter;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        // The last filter given wins. Other options that start with --benchmark_ are accepted and
        // ignored.
        if (argument.startsWith(QLatin1String("--benchmark_filter=")))
            filter = argument.mid(int(std::strlen("--benchmark_filter=")));
        else if (!argument.startsWith(QLatin1String("--benchmark_"))) {
            std::cerr << "velmor_xbench: unknown argument " << qPrintable(argument)
                      << " (only --benchmark_filter=REGEX is read)\n";
            return 2;
        }
    }
    QList<XCase> cases;
    for (const XCase& xcase : Cases()) {
        if (Selected(xcase.name, filter))
            cases.append(xcase);
    }
    // Tested before anything is set up, so a filter that selects nothing starts no server.
    if (cases.isEmpty())
        return 0;

    const auto benchDirectory = BenchDirectory();
    // Index 0 holds the folder, index 1 the text of what went wrong.
    if (benchDirectory.index() != 0) {
        std::cerr << qPrintable(std::get<1>(benchDirectory)) << '\n';
        return 1;
    }
    XFixture fixture;
    MakeXFixture(fixture, std::get<0>(benchDirectory));
    if (!fixture.failure.isEmpty()) {
        std::cerr << "velmor_xbench: " << qPrintable(fixture.failure) << '\n';
        return 1;
    }
    // Lives until main returns and so outlasts the case processes that draw on it.
    const Xvfb xvfb;
    if (xvfb.display.isEmpty()) {
        std::cerr << "velmor_xbench: " << qPrintable(xvfb.failure) << '\n';
        return 1;
    }
    // A PATH without terminals: a click starts the tool on its own, and no terminal window opens a click.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Changes only the copy handed to the case processes; this process opens no window and keeps
    // its own environment.
    environment.insert(QStringLiteral("DISPLAY"), xvfb.display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("PATH"), fixture.emptyPath);
    environment.insert(QStringLiteral("VELMOR_STANDIN_RECORD"), fixture.record);
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")))
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), fixture.runtime);

    Print("\nRatios on a real X server (Xvfb " + xvfb.display.toStdString()
          + ", no window manager; xcb; the program's side and the bare side in turn, a pair at a time):\n");
    const QStringList caseStart {QStringLiteral("--case")};
    for (const XCase& xcase : cases) {
        const std::string name = xcase.name.toStdString();
        CaseOutput output;
        switch (xcase.kind) {
        case XCase::Kind::Times:
            // The test for credits also guards arguments[1], which the other Times rows do not
            // have.
            if (xcase.arguments[0] == QLatin1String("credits") && !WriteCreditsShape(fixture, xcase.arguments[1])) {
                output.skip = QStringLiteral("cannot write the credits file");
                break;
            }
            // {"credits", SHAPE} becomes --case credits FIXTURE SHAPE; {"click"} becomes --case
            // click FIXTURE.
            output = RunCaseProcess(fixture.linuxFolder, caseStart + QStringList {xcase.arguments[0], fixture.dir.path()}
                                                             + xcase.arguments.mid(1),
                                    environment);
            break;
        case XCase::Kind::Memory:
            // Each side in a fresh process, in turn.
            if (!WriteCreditsShape(fixture, xcase.arguments[0])) {
                output.skip = QStringLiteral("cannot write the credits file");
                break;
            }
            // Three rounds give three pairs. The break below leaves only the inner loop; the test
            // of skip then ends this one.
            for (int i = 0; i < 3 && output.skip.isEmpty(); ++i) {
                // strcmp gives 0 for box-memory, so that side's value goes to bare and the other's
                // to program.
                for (const char* side : {"credits-memory", "box-memory"}) {
                    const CaseOutput one = RunCaseProcess(
                        fixture.linuxFolder,
                        caseStart + QStringList {QLatin1String(side), fixture.dir.path(), xcase.arguments[0]}, environment);
                    if (!one.skip.isEmpty() || one.values.size() != 1) {
                        output.skip = one.skip.isEmpty() ? QStringLiteral("no memory measured") : one.skip;
                        break;
                    }
                    (std::strcmp(side, "box-memory") ? output.pairs.program : output.pairs.bare).push_back(one.values[0]);
                }
            }
            break;
        case XCase::Kind::AnsiClick: {
            if (!fixture.ansiMissing.isEmpty()) {
                output.skip = fixture.ansiMissing;
                break;
            }
            // Kept in the build folder for the next run: its first start takes a while.
            const QString prefix = QDir::cleanPath(std::get<0>(benchDirectory) + QStringLiteral("/../bench-wine-prefix"));
            // Its server has to run as long as the case process does; leaving this block, also by
            // break, destroys the object and stops the server.
            const BenchWine wine(prefix, environment, fixture.record);
            if (!wine.failure.isEmpty()) {
                output.skip = wine.failure;
                break;
            }
            // A copy, so that the cases after this one keep the plain record path and get no
            // prefix.
            QProcessEnvironment underWine = environment;
            underWine.insert(QStringLiteral("WINEPREFIX"), prefix);
            // The same record file, under the name that programs inside wine open it by.
            underWine.insert(QStringLiteral("VELMOR_STANDIN_RECORD"), wine.windowsRecord);
            output = RunCaseProcess(fixture.ansiFolder, caseStart + QStringList {xcase.arguments[0], fixture.dir.path()},
                                    underWine);
            break;
        }
        }
        // Notes are printed for a skipped case too, ahead of its line.
        for (const QString& note : output.notes)
            Print("  " + xcase.name.toStdString() + ": " + note.toStdString() + "\n");
        // A case that ended well but gave no pair is not skipped here; RatioLine then says that no
        // pair was measured.
        if (!output.skip.isEmpty())
            Print("ratio " + name + ": skipped: " + output.skip.toStdString() + "\n");
        else
            Print(RatioLine(name, output.pairs, xcase.goal, xcase.goalText,
                            xcase.kind == XCase::Kind::Memory ? ReadableBytes : ReadableSeconds));
    }
    return 0;
}
