/*
 * Runs sample command lines through WithoutQtOptions and QtOptionsGiven and compares the results
 * with lists written out in the rows. Where a row allows it, the same arguments also go through a
 * real QApplication, so the expected list is checked against Qt itself and not only against the
 * code under test. Both tests wrap the arguments in platform::NameText first and compare plain
 * texts, in order.
 */
#include "shell/qt_options.h"

#include <QApplication>
#include <QtTest>

// Qt's own options taken out of the command line before QApplication is made, as it takes them out.
class tst_QtOptions : public QObject {
    Q_OBJECT
private slots:
    void takenOut_data();
    void takenOut();
    void given_data();
    void given();
};

namespace {

QStringList Texts(const QList<platform::NameText>& names)
{
    QStringList texts;
    for (const platform::NameText& name : names)
        texts << name.text;
    return texts;
}

// What a real QApplication leaves of the arguments, on the tests' platform.
QStringList LeftByQApplication(const QStringList& arguments)
{
    // Owns the characters that argv points into, so it has to outlive the QApplication and must
    // not change once the pointers are taken. The loop below goes by reference for the same
    // reason: pointers into copies would dangle.
    QList<QByteArray> bytes;
    for (const QString& argument : arguments)
        bytes << argument.toLocal8Bit();
    QList<char*> argv;
    for (QByteArray& argument : bytes)
        argv << argument.data();
    // By the convention of main, argv[argc] is null. The entry is not counted in argc, which is
    // taken from the arguments.
    argv << nullptr;
    int argc = int(arguments.size());
    // QApplication takes argc by reference, moves the arguments it does not use to the front of
    // argv and lowers argc. The loop after it therefore reads what is left. Both must live as long
    // as the application does.
    QApplication app(argc, argv.data());
    QStringList left;
    for (int i = 0; i < argc; ++i)
        left << QString::fromLocal8Bit(argv[i]);
    return left;
}

} // namespace

void tst_QtOptions::takenOut_data()
{
    // asQApplication: whether a QApplication on the tests' platform leaves the same.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<bool>("asQApplication");
    const QString p = QStringLiteral("velmor-gui");
    const auto row = [](const char* name, const QStringList& arguments, const QStringList& left,
                        bool asQApplication = true) {
        QTest::newRow(name) << arguments << left << asQApplication;
    };
    row("no option of Qt's", {p, "a.iso", "-x", "--help"}, {p, "a.iso", "-x", "--help"});
    row("a switch, wherever it stands", {p, "a.iso", "-reverse", "-x"}, {p, "a.iso", "-x"});
    row("two dashes", {p, "--reverse", "--widgetcount", "-v"}, {p, "-v"});
    row("three dashes are not Qt's", {p, "---reverse"}, {p, "---reverse"});
    row("a lone dash and --", {p, "-", "--"}, {p, "-", "--"});
    row("a value after its option", {p, "-style", "fusion", "a.iso"}, {p, "a.iso"});
    row("a value joined to its option", {p, "-style=fusion", "a.iso"}, {p, "a.iso"});
    // -plugin takes whatever comes next as its value, so -x goes with it although it looks like an
    // option, and -v stays.
    row("a value that looks like an option", {p, "-plugin", "-x", "-v"}, {p, "-v"});
    row("a last option that wants its value is not Qt's", {p, "-style"}, {p, "-style"});
    // Unlike -style in the row before, -platform is taken out even when nothing follows it.
    row("a last option that goes without its value", {p, "a.iso", "-platform"}, {p, "a.iso"});
    // Each of Qt's passes goes over what the one before has left.
    row("the platform's options before the others", {p, "-style", "-platform", "offscreen"}, {p, "-style"});
    // The first pass takes "-qmljsdebugger x" and leaves -plugin at the end, where it goes without
    // a value. A single pass from left to right would give -qmljsdebugger to -plugin and leave x
    // behind.
    row("the core's options before the window system's", {p, "-plugin", "-qmljsdebugger", "x"}, {p});
    // -reverse is gone before -stylesheet is looked at, which then stands last without its value
    // and so stays, just as a lone -style does.
    row("the widgets' options last", {p, "-stylesheet", "-reverse"}, {p, "-stylesheet"});
#ifdef Q_OS_WIN
    row("X11's options are not Qt's (Windows)", {p, "-display", ":1", "-geometry", "9x9"},
        {p, "-display", ":1", "-geometry", "9x9"});
#else
    // Taken out wherever X11 may be the platform; offscreen, the tests' platform, takes none of them.
    row("X11's options (POSIX)", {p, "-display", ":1", "-nograb", "a.iso", "-geometry", "9x9"}, {p, "a.iso"}, false);
    row("X11's last option that wants its value (POSIX)", {p, "-display"}, {p, "-display"}, false);
#endif
}

void tst_QtOptions::takenOut()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, left);
    QFETCH(bool, asQApplication);
    QList<platform::NameText> names;
    for (const QString& argument : arguments)
        names << platform::NameText {argument, true};

    QCOMPARE(Texts(WithoutQtOptions(names)), left);
    if (asQApplication)
        QCOMPARE(LeftByQApplication(arguments), left);
}

// The options named, which tell whether a platform or a display was chosen on the command line.
void tst_QtOptions::given_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("given");
    const QString p = QStringLiteral("velmor-gui");
    QTest::newRow("none") << QStringList {p, "a.iso", "-x"} << QStringList {};
    // The names come without dashes and in the order of the passes: platform is named first
    // although -reverse stands before it on the command line.
    QTest::newRow("-platform") << QStringList {p, "-reverse", "--platform", "offscreen"}
                               << QStringList {"platform", "reverse"};
    // -qwindowtitle takes -platform as its value here, so no platform counts as chosen.
    QTest::newRow("-platform as another option's value") << QStringList {p, "-qwindowtitle", "-platform"}
                                                         << QStringList {"qwindowtitle"};
#ifndef Q_OS_WIN
    QTest::newRow("-display (POSIX)") << QStringList {p, "-display", ":1"} << QStringList {"display"};
    // Agrees with takenOut_data, where a last -display stays among the arguments: what is not
    // taken out is not named either.
    QTest::newRow("a last -display without its value (POSIX)") << QStringList {p, "-display"} << QStringList {};
#endif
}

void tst_QtOptions::given()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, given);
    QList<platform::NameText> names;
    for (const QString& argument : arguments)
        names << platform::NameText {argument, true};
    QStringList named;
    for (QLatin1StringView name : QtOptionsGiven(names))
        named << name;
    QCOMPARE(named, given);
}

// The rows make their own QApplication, and only one application object may exist at a time, so
// this main makes none.
QTEST_APPLESS_MAIN(tst_QtOptions)
#include "tst_qt_options.moc"
