#include "launch/windows_executable.h"
#include "platform/files/program_file.h"

#include <QtTest>

using launch::ClassifyWindowsFile;
using launch::WhyWineCannotStart;
using launch::WindowsFile;
using launch::WindowsFileKind;
using launch::WindowsMachine;
using launch::WineLoaders;

namespace {

// A file of size bytes, zero but for the pieces laid at their offsets, so that a header can lie gigabytes in.
struct SparseFile {
    qint64 size = 0;
    QList<QPair<qint64, QByteArray>> pieces;

    QByteArray read(qint64 offset, qint64 count) const
    {
        if (offset < 0 || count < 0 || offset >= size)
            return {};
        count = qMin(count, size - offset);
        QByteArray bytes(count, '\0');
        for (const auto& [at, piece] : pieces) {
            const qint64 from = qMax(at, offset);
            const qint64 to = qMin(at + piece.size(), offset + count);
            if (from < to)
                bytes.replace(from - offset, to - from, piece.mid(from - at, to - from));
        }
        return bytes;
    }
};

} // namespace

Q_DECLARE_METATYPE(SparseFile)
Q_DECLARE_METATYPE(WindowsFile)
Q_DECLARE_METATYPE(WineLoaders)

namespace platform {
char* toString(const WindowsFile& file)
{
    return qstrdup(QStringLiteral("kind %1, machine 0x%2")
                       .arg(int(file.kind))
                       .arg(quint16(file.machine), 4, 16, QLatin1Char('0'))
                       .toLatin1());
}
} // namespace platform

class tst_WindowsExecutable : public QObject {
    Q_OBJECT
private slots:
    void classified_data();
    void classified();
    void whyWineCannotStart_data();
    void whyWineCannotStart();
    void theToolsOwnBuild();
    void readFromTheFile();
};

namespace {

constexpr quint16 I386 = 0x014C;
constexpr quint16 X86_64 = 0x8664;
constexpr quint16 Arm64 = 0xAA64;
// What mingw-w64's linker writes: executable image, large address aware (or 32-bit machine), no line numbers.
constexpr quint16 Exe64 = 0x0026;
constexpr quint16 Exe32 = 0x0106;
constexpr quint16 Dll = 0x2000;

// An "MZ" header whose offset field at 0x3C points at signature, in a file of size bytes.
QByteArray Head(qsizetype size, quint32 offset, const QByteArray& signature)
{
    QByteArray head(size, '\0');
    head[0] = 'M';
    head[1] = 'Z';
    for (int i = 0; i < 4; ++i)
        head[0x3C + i] = char(offset >> (8 * i) & 0xFF);
    if (offset + signature.size() <= quint32(size))
        head.replace(qsizetype(offset), signature.size(), signature);
    return head;
}

// "PE\0\0" and the COFF file header with this machine and these characteristics.
QByteArray PeHeader(quint16 machine, quint16 characteristics)
{
    QByteArray header("PE\0\0", 4);
    header += QByteArray(20, '\0');
    qToLittleEndian(machine, header.data() + 4);
    qToLittleEndian(characteristics, header.data() + 4 + 18);
    return header;
}

SparseFile Pe(quint16 machine, quint16 characteristics, quint32 offset = 0x80, qint64 size = 1024)
{
    return {size, {{0, Head(0x40, offset, {})}, {offset, PeHeader(machine, characteristics)}}};
}

SparseFile Bytes(const QByteArray& bytes)
{
    return {bytes.size(), {{0, bytes}}};
}

WindowsFile Program(quint16 machine)
{
    return {WindowsFileKind::Program, WindowsMachine(machine)};
}

} // namespace

void tst_WindowsExecutable::classified_data()
{
    QTest::addColumn<SparseFile>("file");
    QTest::addColumn<WindowsFile>("expected");
    const WindowsFile none;
    QTest::newRow("x86-64 program") << Pe(X86_64, Exe64) << Program(X86_64);
    QTest::newRow("32-bit program") << Pe(I386, Exe32) << Program(I386);
    QTest::newRow("ARM64 program") << Pe(Arm64, Exe64) << Program(Arm64);
    QTest::newRow("other processor") << Pe(0x01C4, Exe32) << Program(0x01C4);
    QTest::newRow("DLL") << Pe(X86_64, Exe64 | Dll) << WindowsFile {WindowsFileKind::Library, WindowsMachine::X86_64};
    QTest::newRow("32-bit DLL")
        << Pe(I386, Exe32 | Dll) << WindowsFile {WindowsFileKind::Library, WindowsMachine::I386};
    QTest::newRow("object file, not an image")
        << Pe(X86_64, 0x0004) << WindowsFile {WindowsFileKind::NotRunnable, WindowsMachine::X86_64};
    QTest::newRow("DLL not marked as an image")
        << Pe(X86_64, Dll) << WindowsFile {WindowsFileKind::NotRunnable, WindowsMachine::X86_64};
    QTest::newRow("PE header beyond 4096 bytes") << Pe(X86_64, Exe64, 0x2000, 0x3000) << Program(X86_64);
    QTest::newRow("PE header past 2 GiB") << Pe(X86_64, Exe64, 0x80000010, 0x80001000) << Program(X86_64);
    QTest::newRow("PE header right at the end") << Pe(I386, Exe32, 0x100, 0x100 + 24) << Program(I386);
    // An MZ header whose PE header is missing or cut off: what a DOS program (or a damaged file) has.
    const WindowsFile dos {WindowsFileKind::DosProgram};
    QTest::newRow("PE header cut off by the end") << Pe(I386, Exe32, 0x100, 0x100 + 23) << dos;
    QTest::newRow("offset far out") << Pe(X86_64, Exe64, 0xFFFFFFF0, 1024) << dos;
    QTest::newRow("DOS program: MZ without PE") << Bytes(Head(512, 0x80, "NE\0\0")) << dos;
    QTest::newRow("MZ alone") << Bytes("MZ") << dos;
    QTest::newRow("ELF") << Bytes(QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(100, '\0')) << none;
    QTest::newRow("script") << Bytes("#!/bin/sh\necho MZ PE\n") << none;
    QTest::newRow("empty") << SparseFile {} << none;
}

void tst_WindowsExecutable::classified()
{
    QFETCH(SparseFile, file);
    QFETCH(WindowsFile, expected);
    QCOMPARE(ClassifyWindowsFile([&](qint64 offset, qint64 size) { return file.read(offset, size); }), expected);
}

void tst_WindowsExecutable::whyWineCannotStart_data()
{
    QTest::addColumn<WindowsFile>("file");
    QTest::addColumn<WineLoaders>("wine");
    // Empty when wine can start it; else words the reason must hold.
    QTest::addColumn<QStringList>("reason");
    const WineLoaders none;
    const WineLoaders only64 {WindowsMachine::X86_64, true, false};
    const WineLoaders only32 {WindowsMachine::X86_64, false, true};
    const WineLoaders both {WindowsMachine::X86_64, true, true};
    const WineLoaders arm {WindowsMachine::Arm64, true, false};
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
    QTest::newRow("DLL") << WindowsFile {WindowsFileKind::Library, WindowsMachine::X86_64} << both
                         << QStringList {"Windows library", "not a program"};
    QTest::newRow("not an executable image")
        << WindowsFile {WindowsFileKind::NotRunnable, WindowsMachine::X86_64} << both
        << QStringList {"not marked as an executable image"};
    QTest::newRow("not a Windows file") << WindowsFile {} << both << QStringList {"not a Windows program"};
    QTest::newRow("MZ file without a Windows header")
        << WindowsFile {WindowsFileKind::DosProgram} << both << QStringList {"MZ file without the header of a Windows program"};
    QTest::newRow("ARM64 program on an x86-64 computer")
        << Program(Arm64) << both << QStringList {"another processor (ARM64) than this computer's (x86-64)"};
    // Installing wine would not help.
    QTest::newRow("ARM64 program, no wine") << Program(Arm64) << none << QStringList {"another processor (ARM64)"};
    QTest::newRow("x86-64 program on an ARM64 computer")
        << Program(X86_64) << arm << QStringList {"another processor (x86-64) than this computer's (ARM64)"};
    QTest::newRow("32-bit program on an ARM64 computer")
        << Program(I386) << arm << QStringList {"another processor (32-bit x86)"};
    QTest::newRow("other processor") << Program(0x01C4) << both << QStringList {"(machine type 0x01C4)"};
}

void tst_WindowsExecutable::whyWineCannotStart()
{
    QFETCH(WindowsFile, file);
    QFETCH(WineLoaders, wine);
    QFETCH(QStringList, reason);
    const std::optional<QString> why = WhyWineCannotStart(file, wine);
    QCOMPARE(why.has_value(), !reason.isEmpty());
    for (const QString& words : reason)
        QVERIFY2(why->contains(words), qPrintable(*why));
}

// The stand-in of this very build: a Windows program on Windows, an ELF file elsewhere.
void tst_WindowsExecutable::theToolsOwnBuild()
{
    QFile standin(QCoreApplication::applicationDirPath() + "/velmor13f.exe");
    QVERIFY2(standin.open(QIODevice::ReadOnly), qPrintable(standin.fileName()));
    const WindowsFile file = ClassifyWindowsFile(
        [&](qint64 offset, qint64 size) { return standin.seek(offset) ? standin.read(size) : QByteArray(); });
#if defined(Q_OS_WIN) && defined(Q_PROCESSOR_ARM_64)
    QCOMPARE(file, Program(Arm64));
#elif defined(Q_OS_WIN)
    QCOMPARE(file, Program(X86_64));
#else
    QCOMPARE(file, WindowsFile {});
#endif
}

void tst_WindowsExecutable::readFromTheFile()
{
    QTemporaryDir dir;
    const SparseFile far = Pe(I386, Exe32, 0x2000, 0x2100);
    QFile file(dir.filePath("far.exe"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(far.read(0, far.size));
    file.close();
    QCOMPARE(ClassifyWindowsFile(platform::LookAtProgramFile(file.fileName()).bytes), Program(I386));
    QCOMPARE(ClassifyWindowsFile(platform::LookAtProgramFile(dir.filePath("missing.exe")).bytes), WindowsFile {});
}

QTEST_GUILESS_MAIN(tst_WindowsExecutable)
#include "tst_windows_executable.moc"
