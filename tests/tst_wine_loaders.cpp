/*
 * Pairs a Windows file with a set of wine loaders and checks the reason WhyWineCannotStart gives,
 * or that it gives none. Both sides are made up in memory, so the result does not depend on the
 * computer or on the wine installed there. A row lists fragments that must all occur in the
 * reason, which leaves the rest of the wording free to change.
 */
#include "launch/wine_loaders.h"

#include <QtTest>

using launch::WhyWineCannotStart;
using launch::WindowsFile;
using launch::WindowsFileKind;
using launch::WindowsMachine;
using launch::WineLoaders;

// Makes the types known to Qt's meta-type system, through which addColumn and QFETCH pass them.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(WindowsFile)
Q_DECLARE_METATYPE(WineLoaders)

class tst_WineLoaders : public QObject {
    Q_OBJECT
private slots:
    void whyWineCannotStart_data();
    void whyWineCannotStart();
};

namespace {

constexpr quint16 I386 = 0x014C;
constexpr quint16 X86_64 = 0x8664;
constexpr quint16 Arm64 = 0xAA64;

// Takes the raw number rather than the enum, so that a row can also give a machine that has no
// name here, such as 0x01C4.
WindowsFile Program(quint16 machine)
{
    return {WindowsFileKind::Program, WindowsMachine(machine)};
}

} // namespace

void tst_WineLoaders::whyWineCannotStart_data()
{
    QTest::addColumn<WindowsFile>("file");
    QTest::addColumn<WineLoaders>("wine");
    // Empty when wine can start it; else words the reason must hold.
    QTest::addColumn<QStringList>("reason");
    // Names no processor, yet the rows below expect install advice for an x86-64 program and
    // "another processor" for an ARM64 one, so the default has to count as an x86-64 computer.
    const WineLoaders none;
    // The two flags tell whether 64-bit and 32-bit programs can be run, in that order.
    const WineLoaders only64 {WindowsMachine::X86_64, true, false};
    const WineLoaders only32 {WindowsMachine::X86_64, false, true};
    const WineLoaders both {WindowsMachine::X86_64, true, true};
    const WineLoaders arm {WindowsMachine::Arm64, true, false};
    // Stops inside the last command, so that each row can add its own packages: "wine32:i386"
    // where wine is there already, "wine wine32:i386" where there is none.
    const QString wine32Steps = "\"dpkg --add-architecture i386\", \"apt-get update\" and \"apt-get install ";

    QTest::newRow("x86-64 program, wine64") << Program(X86_64) << only64 << QStringList();
    QTest::newRow("x86-64 program, wine64 and wine32") << Program(X86_64) << both << QStringList();
    QTest::newRow("32-bit program, wine64 and wine32") << Program(I386) << both << QStringList();
    QTest::newRow("32-bit program, wine32 alone") << Program(I386) << only32 << QStringList();
    QTest::newRow("ARM64 program on an ARM64 computer") << Program(Arm64) << arm << QStringList();

    QTest::newRow("x86-64 program, no wine")
        << Program(X86_64) << none
        << QStringList {"It is a Windows program, and wine, which runs Windows programs here, is not installed. "
                        "Install the package \"wine\" (on Debian, \"wine\" or \"wine64\")."};
    QTest::newRow("32-bit program, wine64 alone")
        << Program(I386) << only64
        << QStringList {"32-bit Windows program", "runs only 64-bit", "\"wine32\"", wine32Steps + "wine32:i386\"."};
    QTest::newRow("32-bit program, no wine")
        << Program(I386) << none
        << QStringList {"32-bit Windows program", "not installed", wine32Steps + "wine wine32:i386\"."};
    QTest::newRow("x86-64 program, wine32 alone")
        << Program(X86_64) << only32 << QStringList {"64-bit Windows program", "runs only 32-bit", "\"wine64\""};
    // Both loaders are there and the processor fits, so only the kind of file can be the cause of
    // the refusal. The next row works the same way.
    QTest::newRow("DLL") << WindowsFile {WindowsFileKind::Library, WindowsMachine::X86_64} << both
                         << QStringList {"Windows library", "not a program"};
    QTest::newRow("not an executable image")
        << WindowsFile {WindowsFileKind::NotRunnable, WindowsMachine::X86_64} << both
        << QStringList {"not marked as an executable image"};
    // A default WindowsFile has to mean a file that is not a Windows one.
    QTest::newRow("not a Windows file") << WindowsFile {} << both << QStringList {"not a Windows program"};
    QTest::newRow("MZ file without a Windows header")
        << WindowsFile {WindowsFileKind::DosProgram} << both << QStringList {"MZ file without the header of a Windows program"};
    QTest::newRow("ARM64 program on an x86-64 computer")
        << Program(Arm64) << both << QStringList {"another processor (ARM64) than this computer's (x86-64)"};
    // Installing wine would not help.
    QTest::newRow("ARM64 program, no wine") << Program(Arm64) << none << QStringList {"another processor (ARM64)"};
    QTest::newRow("x86-64 program on an ARM64 computer")
        << Program(X86_64) << arm << QStringList {"another processor (x86-64) than this computer's (ARM64)"};
    // This computer has no 32-bit loader either, but the processor must be named as the cause:
    // installing wine32 would not help.
    QTest::newRow("32-bit program on an ARM64 computer")
        << Program(I386) << arm << QStringList {"another processor (32-bit x86)"};
    // A processor without a name is shown by its number, in four hexadecimal digits with capitals.
    QTest::newRow("other processor") << Program(0x01C4) << both << QStringList {"(machine type 0x01C4)"};
}

void tst_WineLoaders::whyWineCannotStart()
{
    QFETCH(WindowsFile, file);
    QFETCH(WineLoaders, wine);
    QFETCH(QStringList, reason);
    const std::optional<QString> why = WhyWineCannotStart(file, wine);
    // With an empty list there must be no reason, and the loop below then has no words to look
    // for, so it never reads a missing value.
    QCOMPARE(why.has_value(), !reason.isEmpty());
    for (const QString& words : reason)
        QVERIFY2(why->contains(words), qPrintable(*why));
}

QTEST_APPLESS_MAIN(tst_WineLoaders)
#include "tst_wine_loaders.moc"
