/*
 * Builds small Windows files in memory, byte by byte, and checks what the classifier makes of
 * their headers and which kind of command line their imports point to. The code under test reads
 * through a function of offset and size, so the same calls work on a SparseFile, an open QFile or
 * the bytes of a looked-at program file. Pe() lays out bare headers for the first question;
 * ImportFile adds an import table for the second, and single fields can then be overwritten to
 * damage it. Real executables are checked at the end of each group.
 */
#include "launch/windows_executable.h"
#include "platform/files/program_file.h"

#include <QtTest>

using launch::ClassifyWindowsFile;
using launch::CommandLineKind;
using launch::CommandLineKindOf;
using launch::WindowsFile;
using launch::WindowsFileKind;
using launch::WindowsMachine;

namespace {

// A file of size bytes, zero but for the pieces laid at their offsets, so that a header can lie gigabytes in.
struct SparseFile {
    qint64 size = 0;
    QList<QPair<qint64, QByteArray>> pieces;

    // Answers like a read from a real file: fewer bytes than asked for at the end, none from
    // beyond it or for a negative offset. Memory is needed for the bytes asked for, not for the
    // size of the file.
    QByteArray read(qint64 offset, qint64 count) const
    {
        if (offset < 0 || count < 0 || offset >= size)
            return {};
        // Written as a subtraction because offset is known to be below size here, so it cannot
        // overflow, as offset + count could for a huge count.
        count = qMin(count, size - offset);
        QByteArray bytes(count, '\0');
        for (const auto& [at, piece] : pieces) {
            // Copies the overlap of piece and request. For a piece of 24 bytes at 0x80 and a read
            // of 4 bytes at 0x84, from is 0x84 and to is 0x88, so bytes 4 to 7 of the piece land
            // at position 0.
            const qint64 from = qMax(at, offset);
            const qint64 to = qMin(at + piece.size(), offset + count);
            if (from < to)
                bytes.replace(from - offset, to - from, piece.mid(from - at, to - from));
        }
        return bytes;
    }
};

} // namespace

// Needed for these types to be used as columns of the data tables.
Q_DECLARE_METATYPE(SparseFile)
Q_DECLARE_METATYPE(WindowsFile)
Q_DECLARE_METATYPE(CommandLineKind)

namespace platform {
// Makes a failed QCOMPARE show both values, with the machine as four hex digits such as 0x8664. Qt
// Test takes over the returned string and frees it with delete[], so it has to come from
// qstrdup().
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
    void theToolsOwnBuild();
    void readFromTheFile();
    void commandLineKind_data();
    void commandLineKind();
    void commandLineKindOfTheStandins_data();
    void commandLineKindOfTheStandins();
};

namespace {

// The machine numbers as they stand in the file header, so that the bytes built below do not
// depend on the enum being tested.
constexpr quint16 I386 = 0x014C;
constexpr quint16 X86_64 = 0x8664;
constexpr quint16 Arm64 = 0xAA64;
// What mingw-w64's linker writes: executable image, large address aware (or 32-bit machine), no line numbers.
constexpr quint16 Exe64 = 0x0026;
constexpr quint16 Exe32 = 0x0106;
// A single flag, to be joined with one of the values above. Alone it lacks the bit 0x0002 that
// marks an executable image.
constexpr quint16 Dll = 0x2000;

// An "MZ" header whose offset field at 0x3C points at signature, in a file of size bytes.
QByteArray Head(qsizetype size, quint32 offset, const QByteArray& signature)
{
    // The size must be at least 0x40, or the offset field written below would not fit.
    QByteArray head(size, '\0');
    head[0] = 'M';
    head[1] = 'Z';
    // Low byte first: an offset of 0x80 is written as 80 00 00 00.
    for (int i = 0; i < 4; ++i)
        head[0x3C + i] = char(offset >> (8 * i) & 0xFF);
    // A signature that does not fit is left out, while the offset field keeps its value. The field
    // can so point past the end of these bytes.
    if (offset + signature.size() <= quint32(size))
        head.replace(qsizetype(offset), signature.size(), signature);
    return head;
}

// "PE\0\0" and the COFF file header with this machine and these characteristics.
QByteArray PeHeader(quint16 machine, quint16 characteristics)
{
    // The length is given because the constructor would otherwise stop at the first NUL and leave
    // just "PE".
    QByteArray header("PE\0\0", 4);
    header += QByteArray(20, '\0');
    // The machine is the first field of the file header, right after the 4 bytes of the signature;
    // the characteristics are its last, 18 bytes in. Signature and header together take 24 bytes.
    qToLittleEndian(machine, header.data() + 4);
    qToLittleEndian(characteristics, header.data() + 4 + 18);
    return header;
}

// Puts the MZ header at the start and the PE header at the offset, as two pieces. The size does
// not grow with the offset: whatever of the PE header lies beyond it is cut off when read, which
// the tests of damaged files rely on.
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

// A library that a program imports from, and its functions by name; "#12" imports ordinal 12.
struct Import {
    QByteArray library;
    QByteArrayList functions;
};

// A PE file whose import table, of these imports, lies in its one section, at address 0x1000 and file
// offset 0x400, with the lookup tables that linkers write (or, like old linkers, only the address tables).
struct ImportFile {
    QByteArray bytes;
    // Chooses between the 64-bit and the 32-bit layout, which differ in the width of the table
    // entries and in where the data directories begin.
    bool pe32Plus = true;

    static constexpr quint32 PeOffset = 0x80;
    // Address and file offset differ on purpose of the layout: a reader must convert 0x1014 to
    // 0x414 and would find the wrong bytes if it took addresses for offsets.
    static constexpr quint32 SectionAddress = 0x1000;
    static constexpr quint32 SectionOffset = 0x400;

    // Fills the section first, because its final size goes into the headers, and appends it to
    // them at the end. Positions within the section become addresses by adding SectionAddress.
    ImportFile(const QList<Import>& imports, bool pe32 = false, bool addressTablesOnly = false) : pe32Plus(!pe32)
    {
        const int thunk = pe32Plus ? 8 : 4;
        // The top bit of an entry marks an import by ordinal; without it the entry is the address
        // of a name.
        const quint64 byOrdinal = pe32Plus ? Q_UINT64_C(0x8000000000000000) : 0x80000000;
        // One descriptor of 20 bytes for each library and one of zeros that ends the list. With
        // two libraries the first lookup table begins at 60.
        QByteArray section((imports.size() + 1) * 20, '\0');
        const auto put = [](QByteArray& bytes, qsizetype at, quint64 value, int size) {
            for (int i = 0; i < size; ++i)
                bytes[at + i] = char(value >> (8 * i) & 0xFF);
        };
        for (qsizetype i = 0; i < imports.size(); ++i) {
            // The extra entry stays zero and ends the table. Five functions in a 64-bit file take
            // (5 + 1) * 8 = 48 bytes.
            const qsizetype tableSize = (imports[i].functions.size() + 1) * thunk;
            const qsizetype lookup = section.size();
            const qsizetype addresses = lookup + tableSize;
            // Room for the lookup table and the address table after it. They are filled in
            // afterwards, as each name's place becomes known.
            section += QByteArray(2 * tableSize, '\0');
            const qsizetype name = section.size();
            section += imports[i].library + '\0';
            for (qsizetype j = 0; j < imports[i].functions.size(); ++j) {
                const QByteArray& function = imports[i].functions[j];
                quint64 entry = 0;
                if (function.startsWith('#')) {
                    // "#110" becomes 0x800000000000006E in a 64-bit file. Nothing is added to the
                    // section, as there is no name to store.
                    entry = byOrdinal | function.mid(1).toUInt();
                } else {
                    // The format wants these name entries at even addresses. The padding must come
                    // before the address is taken in the next step, or the entry would point at
                    // the padding byte.
                    if (section.size() % 2)
                        section += '\0';
                    entry = SectionAddress + section.size();
                    // The two zero bytes are the hint that stands before each name; a reader has
                    // to skip them.
                    section += QByteArray(2, '\0') + function + '\0';
                }
                // In a file that is not loaded, both tables hold the same entries, so either will
                // do for finding the names.
                put(section, lookup + j * thunk, entry, thunk);
                put(section, addresses + j * thunk, entry, thunk);
            }
            // At 0 in the descriptor is the address of the lookup table, at 12 that of the
            // library's name and at 16 that of the address table. A zero at 0 forces the reader to
            // fall back on the address table.
            put(section, i * 20, addressTablesOnly ? 0 : SectionAddress + lookup, 4);
            put(section, i * 20 + 12, SectionAddress + name, 4);
            put(section, i * 20 + 16, SectionAddress + addresses, 4);
        }

        // The headers are padded with zeros to exactly SectionOffset, so that the section appended
        // last begins there.
        bytes = Head(SectionOffset, PeOffset, PeHeader(pe32Plus ? X86_64 : I386, pe32Plus ? Exe64 : Exe32));
        const quint32 optionalSize = pe32Plus ? 240 : 224;
        // One section, in the field 2 bytes behind the machine.
        put(bytes, PeOffset + 6, 1, 2);
        // The size of the optional header tells the reader where the section headers start, so it
        // must agree with the place computed for them below.
        put(bytes, PeOffset + 20, optionalSize, 2);
        // The magic number that tells PE32+ (0x20B) from PE32 (0x10B); the offsets of the
        // directories depend on it.
        put(bytes, Optional(), pe32Plus ? 0x20B : 0x10B, 2);
        put(bytes, Optional() + 60, SectionOffset, 4);
        // The number of data directories. The import directory is the second, so a count below 2
        // means that there is none.
        put(bytes, DirectoryCountAt(), 16, 4);
        put(bytes, ImportDirectoryAt(), SectionAddress, 4);
        put(bytes, ImportDirectoryAt() + 4, (imports.size() + 1) * 20, 4);
        const qsizetype header = Optional() + optionalSize;
        bytes.replace(header, 6, ".idata");
        // The four fields from here on are the section's size in memory, its address, its size in
        // the file and its offset in the file; together they let an address be turned into a file
        // offset.
        put(bytes, header + 8, section.size(), 4);
        put(bytes, header + 12, SectionAddress, 4);
        put(bytes, header + 16, section.size(), 4);
        put(bytes, header + 20, SectionOffset, 4);
        bytes += section;
    }

    // Skips the signature of 4 bytes and the file header of 20, so the optional header begins at
    // 0x98.
    static qsizetype Optional() { return PeOffset + 24; }
    qsizetype DirectoryCountAt() const { return Optional() + (pe32Plus ? 108 : 92); }
    // The directories follow the 4 bytes of their count, and the entry before this one takes 8:
    // 108 + 4 + 8 = 120, or 92 + 4 + 8 = 104.
    qsizetype ImportDirectoryAt() const { return Optional() + (pe32Plus ? 120 : 104); }

    // Overwrites four bytes in this object and returns it for chaining. Callers that want to keep
    // the original copy it first. The place is not checked, so it must lie at least 4 bytes before
    // the end.
    ImportFile& With(qsizetype at, quint32 value)
    {
        qToLittleEndian(value, bytes.data() + at);
        return *this;
    }

    SparseFile File() const { return Bytes(bytes); }
};

SparseFile ImportsOf(const QList<Import>& imports)
{
    return ImportFile(imports).File();
}

// This import and the next differ in the narrow and wide forms of the same four names, which is
// what tells main() from wmain(). The one after them holds neither form and must not sway the
// answer.
const Import MingwMain {"msvcrt.dll", {"__C_specific_handler", "__getmainargs", "__initenv", "_acmdln", "fopen"}};
const Import MingwWmain {"msvcrt.dll", {"__C_specific_handler", "__wgetmainargs", "__winitenv", "_wcmdln", "_wfopen"}};
const Import Kernel {"KERNEL32.dll", {"GetLastError", "MultiByteToWideChar", "WideCharToMultiByte"}};

} // namespace

void tst_WindowsExecutable::classified_data()
{
    QTest::addColumn<SparseFile>("file");
    QTest::addColumn<WindowsFile>("expected");
    const WindowsFile none;
    QTest::newRow("x86-64 program") << Pe(X86_64, Exe64) << Program(X86_64);
    QTest::newRow("32-bit program") << Pe(I386, Exe32) << Program(I386);
    QTest::newRow("ARM64 program") << Pe(Arm64, Exe64) << Program(Arm64);
    // A machine number that none of the constants here has is still expected as a program, with
    // its number kept.
    QTest::newRow("other processor") << Pe(0x01C4, Exe32) << Program(0x01C4);
    QTest::newRow("DLL") << Pe(X86_64, Exe64 | Dll) << WindowsFile {WindowsFileKind::Library, WindowsMachine::X86_64};
    QTest::newRow("32-bit DLL")
        << Pe(I386, Exe32 | Dll) << WindowsFile {WindowsFileKind::Library, WindowsMachine::I386};
    // 0x0004 lacks the executable image bit, so the file counts as not runnable although its
    // header is whole.
    QTest::newRow("object file, not an image")
        << Pe(X86_64, 0x0004) << WindowsFile {WindowsFileKind::NotRunnable, WindowsMachine::X86_64};
    QTest::newRow("DLL not marked as an image")
        << Pe(X86_64, Dll) << WindowsFile {WindowsFileKind::NotRunnable, WindowsMachine::X86_64};
    QTest::newRow("PE header beyond 4096 bytes") << Pe(X86_64, Exe64, 0x2000, 0x3000) << Program(X86_64);
    // The offset does not fit a signed 32-bit number; read as one it would be negative. Just the
    // two small pieces are held in memory.
    QTest::newRow("PE header past 2 GiB") << Pe(X86_64, Exe64, 0x80000010, 0x80001000) << Program(X86_64);
    // The 24 bytes of signature and file header just fit. The row after the next one leaves 23,
    // and the file then counts as a DOS program.
    QTest::newRow("PE header right at the end") << Pe(I386, Exe32, 0x100, 0x100 + 24) << Program(I386);
    // An MZ header whose PE header is missing or cut off: what a DOS program (or a damaged file) has.
    const WindowsFile dos {WindowsFileKind::DosProgram};
    QTest::newRow("PE header cut off by the end") << Pe(I386, Exe32, 0x100, 0x100 + 23) << dos;
    QTest::newRow("offset far out") << Pe(X86_64, Exe64, 0xFFFFFFF0, 1024) << dos;
    QTest::newRow("DOS program: MZ without PE") << Bytes(Head(512, 0x80, "NE\0\0")) << dos;
    QTest::newRow("MZ alone") << Bytes("MZ") << dos;
    // The literal is split after \x7f because the E of ELF would otherwise be read as another hex
    // digit.
    QTest::newRow("ELF") << Bytes(QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(100, '\0')) << none;
    QTest::newRow("script") << Bytes("#!/bin/sh\necho MZ PE\n") << none;
    QTest::newRow("empty") << SparseFile {} << none;
}

// The lambda refers to the row's file, which outlives the call.
void tst_WindowsExecutable::classified()
{
    QFETCH(SparseFile, file);
    QFETCH(WindowsFile, expected);
    QCOMPARE(ClassifyWindowsFile([&](qint64 offset, qint64 size) { return file.read(offset, size); }), expected);
}

// The stand-in of this very build: a Windows program on Windows, an ELF file elsewhere.
void tst_WindowsExecutable::theToolsOwnBuild()
{
    QFile standin(QCoreApplication::applicationDirPath() + "/velmor13f.exe");
    QVERIFY2(standin.open(QIODevice::ReadOnly), qPrintable(standin.fileName()));
    // A failed seek has to give no bytes; reading on from the old position would hand the
    // classifier the wrong part of the file.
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
    // Writes the file out in full, zeros included, with its PE header at 0x2000. It is closed
    // before it is looked at, so that the bytes are on disk and not in the QFile's buffer.
    file.write(far.read(0, far.size));
    file.close();
    QCOMPARE(ClassifyWindowsFile(platform::LookAtProgramFile(file.fileName()).bytes), Program(I386));
    // For a missing file the bytes must still be callable and lead to the default result.
    QCOMPARE(ClassifyWindowsFile(platform::LookAtProgramFile(dir.filePath("missing.exe")).bytes), WindowsFile {});
}

// The rows set out one rule: the answer is Wide when a wide name is imported from a fitting
// library and no narrow one is. Both kinds together, no such name, or a table that cannot be read
// give Ansi. Names of libraries are matched whatever their case, as with CRTDLL.DLL and
// kernel32.dll.
void tst_WindowsExecutable::commandLineKind_data()
{
    QTest::addColumn<SparseFile>("file");
    QTest::addColumn<CommandLineKind>("expected");
    const auto ansi = CommandLineKind::Ansi;
    const auto wide = CommandLineKind::Wide;
    const QByteArray ucrt = "api-ms-win-crt-runtime-l1-1-0.dll";
    const Import ucrtRuntime {ucrt, {"_configure_narrow_argv", "__p___argc", "__p___argv"}};
    const Import ucrtWideRuntime {ucrt, {"_configure_wide_argv", "__p___wargv"}};

    QTest::newRow("mingw main(): __getmainargs, _acmdln") << ImportFile({Kernel, MingwMain}).File() << ansi;
    QTest::newRow("mingw wmain(): __wgetmainargs, _wcmdln") << ImportFile({Kernel, MingwWmain}).File() << wide;
    QTest::newRow("UCRT main(): _configure_narrow_argv") << ImportFile({Kernel, ucrtRuntime}).File() << ansi;
    QTest::newRow("UCRT wmain(): _configure_wide_argv") << ImportFile({Kernel, ucrtWideRuntime}).File() << wide;
    QTest::newRow("__p___argv of ucrtbase alone")
        << ImportsOf({{"ucrtbase.dll", {"__p___argv"}}}) << ansi;
    QTest::newRow("__p__acmdln of msvcr120.dll") << ImportsOf({{"msvcr120.dll", {"__p__acmdln"}}}) << ansi;
    QTest::newRow("__wgetmainargs of crtdll.dll") << ImportsOf({{"CRTDLL.DLL", {"__wgetmainargs"}}}) << wide;
    QTest::newRow("GetCommandLineW and CommandLineToArgvW, no C runtime")
        << ImportFile({{"kernel32.dll", {"GetCommandLineW"}}, {"SHELL32.dll", {"CommandLineToArgvW"}}}).File() << wide;
    QTest::newRow("GetCommandLineA") << ImportsOf({{"KERNEL32.DLL", {"ExitProcess", "GetCommandLineA"}}})
                                     << ansi;
    // A static C runtime keeps both command lines.
    QTest::newRow("static C runtime: GetCommandLineA and GetCommandLineW")
        << ImportsOf({{"KERNEL32.dll", {"GetCommandLineW", "GetCommandLineA"}}}) << ansi;
    // One narrow name outweighs the wide ones, even when it comes from another library.
    QTest::newRow("wmain() that also asks GetCommandLineA")
        << ImportFile({MingwWmain, {"kernel32.dll", {"GetCommandLineA"}}}).File() << ansi;
    QTest::newRow("32-bit (PE32) wmain()") << ImportFile({Kernel, MingwWmain}, true).File() << wide;
    QTest::newRow("32-bit (PE32) main()") << ImportFile({Kernel, MingwMain}, true).File() << ansi;
    QTest::newRow("address tables only, as old linkers wrote")
        << ImportFile({Kernel, MingwWmain}, false, true).File() << wide;
    QTest::newRow("wide names from a library that is no C runtime")
        << ImportsOf({{"mylib.dll", {"__wgetmainargs", "GetCommandLineW"}}}) << ansi;
    QTest::newRow("C runtime by ordinal only") << ImportsOf({{"msvcrt.dll", {"#110", "#82"}}}) << ansi;
    QTest::newRow("none of those imports") << ImportFile({Kernel}).File() << ansi;
    QTest::newRow("no imports") << ImportFile({}).File() << ansi;

    // The undamaged file answers Wide, so an Ansi in the rows built from it comes from the one
    // change each makes. Each row changes a copy.
    const ImportFile wmain({Kernel, MingwWmain});
    QTest::newRow("no import directory among the data directories")
        << ImportFile(wmain).With(wmain.DirectoryCountAt(), 1).File() << ansi;
    QTest::newRow("import table outside every section")
        << ImportFile(wmain).With(wmain.ImportDirectoryAt(), 0x9000).File() << ansi;
    QTest::newRow("import table in the middle of a descriptor")
        << ImportFile(wmain).With(wmain.ImportDirectoryAt(), ImportFile::SectionAddress + 3).File() << ansi;
    // The descriptors take 60 bytes and the first library's lookup table 32 more, so the cut at
    // 100 falls in its address table, ahead of the names.
    QTest::newRow("file cut off before the names") << Bytes(wmain.bytes.left(ImportFile::SectionOffset + 100)) << ansi;
    // Its one wide name comes last.
    const QByteArray oneWide = ImportFile(QList<Import> {{"msvcrt.dll", {"fopen", "_wcmdln"}}}).bytes;
    // "_wcmdln" has 7 letters, so 8 bytes keep its closing NUL and the name counts. The next row
    // keeps 7, and a name without its end must not count.
    QTest::newRow("file cut off right after the wide name") << Bytes(oneWide.left(oneWide.indexOf("_wcmdln") + 8))
                                                            << wide;
    QTest::newRow("the wide name without its end") << Bytes(oneWide.left(oneWide.indexOf("_wcmdln") + 7)) << ansi;
    // 240 is the size of the optional header and 16 the place of the size in the file within the
    // section header. The claim goes far beyond the real end, yet the names are there and must
    // still be found.
    QTest::newRow("section header that claims 4 GiB")
        << ImportFile(wmain).With(ImportFile::Optional() + 240 + 16, 0xFFFFFFFF).File() << wide;
    QTest::newRow("optional header of neither kind") << ImportFile(wmain).With(ImportFile::Optional(), 0x0107).File()
                                                     << ansi;
    QTest::newRow("not a PE file") << Bytes(Head(512, 0x80, "NE\0\0")) << ansi;
    QTest::newRow("empty") << SparseFile {} << ansi;
}

void tst_WindowsExecutable::commandLineKind()
{
    QFETCH(SparseFile, file);
    QFETCH(CommandLineKind, expected);
    QCOMPARE(CommandLineKindOf([&](qint64 offset, qint64 size) { return file.read(offset, size); }), expected);
}

// The stand-ins as mingw-w64 builds them: beside the tests on Windows, from the build of the wine check elsewhere.
void tst_WindowsExecutable::commandLineKindOfTheStandins_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<CommandLineKind>("expected");
#ifdef Q_OS_WIN
    const QString folder = QCoreApplication::applicationDirPath();
    QTest::newRow("wmain() stand-in") << folder + "/velmor13f.exe" << CommandLineKind::Wide;
    QTest::newRow("main() stand-in") << folder + "/ansi-standin/velmor13f.exe" << CommandLineKind::Ansi;
#elif defined(WINDOWS_STANDIN)
    QTest::newRow("wmain() stand-in") << QStringLiteral(WINDOWS_STANDIN) << CommandLineKind::Wide;
    QTest::newRow("main() stand-in") << QStringLiteral(WINDOWS_ANSI_STANDIN) << CommandLineKind::Ansi;
#else
    // Ends the data function and skips the test when neither path is known at build time.
    QSKIP("mingw-w64 is not installed here, so the Windows stand-ins were not built: run scripts/install-deps");
#endif
}

void tst_WindowsExecutable::commandLineKindOfTheStandins()
{
    QFETCH(QString, path);
    QFETCH(CommandLineKind, expected);
    const platform::ProgramFile file = platform::LookAtProgramFile(path);
    // Checked first, so that a file that could not be read fails here; an empty one would
    // otherwise pass as Ansi in the last comparison.
    QCOMPARE(file.error, 0);
    QCOMPARE(ClassifyWindowsFile(file.bytes).kind, WindowsFileKind::Program);
    QCOMPARE(CommandLineKindOf(file.bytes), expected);
}

// An application object is needed for applicationDirPath(), but no display.
QTEST_GUILESS_MAIN(tst_WindowsExecutable)
#include "tst_windows_executable.moc"
