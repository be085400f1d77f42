// The click on "3 GB Image" on a real display by an XTest press and release at the button's centre, until the
// started tool has begun (it writes its record as it starts): against a bare button whose clicked handler
// spawns the same words, and an ANSI tool under wine on a name that needs a short form against the same
// click on a plain ASCII name.

#include "x_case.h"
#include "x_pointer.h"

#include "../bare_spawn.h"
#include "../click_words.h"
#include "shell/main_window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

#include <variant>

namespace {

constexpr int ClickPairs = 200;
constexpr int AnsiClickPairs = 12;

// The program reaps its tools in its event loop; a bare start is reaped here.
constexpr auto EndBound = std::chrono::seconds(30);

struct ClickTarget {
    XTestPointer& pointer;
    WriteWatch& started;
};

// The click on button until the tool has started, or nothing when it did not within the bound.
std::optional<Clock::duration> TimedClick(ClickTarget target, QPushButton& button, std::chrono::seconds bound)
{
    target.pointer.moveOnto(button);
    if (!WaitFor([&] { return button.underMouse(); }, std::chrono::seconds(10)))
        return std::nullopt;
    target.started.arm();
    const Clock::time_point start = Clock::now();
    target.pointer.click();
    if (!WaitFor([&] { return target.started.seen().has_value(); }, bound))
        return std::nullopt;
    return *target.started.seen() - start;
}

// What both clicks need: XTest, a watch on the stand-in's record, and the main window with box T ticked.
struct ClickRig {
    explicit ClickRig(const QString& fixture) : started(QDir(fixture).filePath(QStringLiteral("velmor13f.record"))) {}

    // Why the clicks cannot be timed; empty when they can.
    QString whyNot() const
    {
        if (!pointer.ok() || !started.ok())
            return QStringLiteral("no XTest on the display, or no watch on the stand-in's record");
        if (!button || !optionT)
            return QStringLiteral("frmMain has no Command1 or Check1");
        return {};
    }
    std::optional<Clock::duration> click(QPushButton& on, std::chrono::seconds bound)
    {
        return TimedClick({pointer, started}, on, bound);
    }

    XTestPointer pointer;
    WriteWatch started;
    frmMain window;
    QPushButton* button = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    QCheckBox* optionT = window.findChild<QCheckBox*>(QStringLiteral("Check1"));
};

// The words the click on image starts, as the program's builder gives them, said in a note; or why none.
std::variant<QStringList, QString> NotedClickWords(const QString& image)
{
    const auto folder = BenchDirectory();
    if (folder.index() != 0)
        return std::get<1>(folder);
    auto words = ClickWords(std::get<0>(folder), image);
    if (const auto* given = std::get_if<QStringList>(&words))
        PrintNote(QStringLiteral("the click starts: ") + given->join(u' '));
    return words;
}

} // namespace

int Click(const QString& fixture)
{
    const QString image = QDir(fixture).filePath(QStringLiteral("sparse.gcm"));
    const auto words = NotedClickWords(image);
    if (const auto* why = std::get_if<QString>(&words))
        return Skip(*why);

    ClickRig program(fixture);
    if (const QString why = program.whyNot(); !why.isEmpty())
        return Skip(why);
    program.window.openImageFromDesktop({image, true});
    program.optionT->setChecked(true);
    BareSpawn spawn(std::get<QStringList>(words));
    QPushButton bare(QStringLiteral("3 GB Image"));
    QObject::connect(&bare, &QPushButton::clicked, [&spawn] { spawn(); });
    bare.resize(program.button->size());
    bare.move(1800, 100);
    if (!ShowPainted(program.window) || !ShowPainted(bare))
        return Skip(QStringLiteral("the windows were not painted"));

    // The first pair warms up and is not kept.
    for (int i = -1; i < ClickPairs; ++i) {
        const auto programTime = program.click(*program.button, std::chrono::seconds(10));
        if (!programTime || !WaitFor(NoChildProcesses, EndBound))
            return Skip(QStringLiteral("the program's click started no tool, or the tool did not end"));
        const auto bareTime = program.click(bare, std::chrono::seconds(10));
        spawn.reap();
        if (!bareTime)
            return Skip(QStringLiteral("the bare click started no tool"));
        if (i >= 0)
            PrintPair(*programTime, *bareTime);
    }
    return 0;
}

int AnsiClick(const QString& fixture)
{
    const QDir images(QDir(fixture).filePath(QStringLiteral("wine")));
    const QString named = images.filePath(QStringLiteral("Łódź.iso"));
    const QString plain = images.filePath(QStringLiteral("Lodz.iso"));
    for (const QString& image : {named, plain}) {
        if (const auto words = NotedClickWords(image); const auto* why = std::get_if<QString>(&words))
            return Skip(*why);
    }

    ClickRig program(fixture);
    if (const QString why = program.whyNot(); !why.isEmpty())
        return Skip(why);
    program.optionT->setChecked(true);
    if (!ShowPainted(program.window))
        return Skip(QStringLiteral("frmMain was not painted"));

    // The choice may leave a question to wine running; its answer is kept before the click.
    const auto timedClickOn = [&](const QString& image) -> std::optional<Clock::duration> {
        program.window.openImageFromDesktop({image, true});
        // The question goes out from the event loop once the choice is shown.
        QCoreApplication::processEvents();
        if (!WaitFor(NoChildProcesses, EndBound))
            return std::nullopt;
        const auto time = program.click(*program.button, std::chrono::seconds(60));
        if (!time || !WaitFor(NoChildProcesses, EndBound))
            return std::nullopt;
        return time;
    };
    for (int i = -1; i < AnsiClickPairs; ++i) {
        const auto namedTime = timedClickOn(named);
        const auto plainTime = timedClickOn(plain);
        if (!namedTime || !plainTime)
            return Skip(QStringLiteral("a click started no tool under wine, or it did not end"));
        if (i >= 0)
            PrintPair(*namedTime, *plainTime);
    }
    return 0;
}
