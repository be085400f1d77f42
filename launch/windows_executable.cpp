#include "launch/windows_executable.h"

#include <QRegularExpression>
#include <QtEndian>

#include <map>
#include <optional>

namespace launch {
namespace {

constexpr qint64 DosHeaderSize = 0x40;
constexpr qint64 PeOffsetField = 0x3C;
// "PE\0\0" and the COFF file header after it.
constexpr qint64 PeHeaderSize = 4 + 20;
// Offsets in the PE header count from its signature, so each starts with the signature's 4 bytes
// and adds the place within the COFF header.
constexpr qint64 MachineField = 4;
constexpr qint64 CharacteristicsField = 4 + 18;
constexpr quint16 ExecutableImage = 0x0002;
constexpr quint16 Dll = 0x2000;

// The PE header's fields that lead to the import table.
constexpr qint64 SectionCountField = 4 + 2;
constexpr qint64 OptionalHeaderSizeField = 4 + 16;
constexpr quint16 Pe32 = 0x10B;
constexpr quint16 Pe32Plus = 0x20B;
// Counted from the start of the optional header, and the same in PE32 and PE32+, because the wider
// fields of the one make up for a field it lacks before this point.
constexpr qint64 HeadersSizeField = 60;
constexpr qint64 SectionHeaderSize = 40;
constexpr qint64 ImportDescriptorSize = 20;
constexpr int ImportDirectory = 1;
// Bounds that no real program comes near, so that a malformed file is read in a moment: Windows loads
// at most 96 sections, and a name longer than this is no name of the table below.
constexpr qint64 MaxSections = 96;
constexpr int MaxLibraries = 1024;
// Counted over the imports of all recognised libraries together, not for each one.
constexpr int MaxImports = 65536;
constexpr qint64 MaxNameSize = 256;

// Checks no bounds: the caller must have made sure that the bytes from at to the end of a T are
// there. The position need not be aligned.
template <typename T>
T LittleEndianAt(const QByteArray& bytes, qint64 at)
{
    return qFromLittleEndian<T>(bytes.constData() + at);
}

// A file read a page at a time, each page once: the many small reads of an import table meet the file
// a few times.
class PagedFile {
public:
    explicit PagedFile(const FileBytes& read) : m_read(read) {}

    // Gives fewer bytes than asked for when the file ends first, so callers compare sizes. A range
    // over a page border is put together from parts: 20 bytes at 4090 are 6 from page 0 and 14
    // from page 1.
    QByteArray Read(qint64 offset, qint64 size) const
    {
        QByteArray bytes;
        while (size > 0) {
            const qint64 page = offset / PageSize;
            // This reference points into the page map, which a later Page call may empty, so the
            // bytes are copied out before the next turn of the loop.
            const QByteArray& pageBytes = Page(page);
            const qint64 from = offset - page * PageSize;
            // Also ends the loop after a short last page was used up: the offset then still lies
            // in that page, at its very end.
            if (from >= pageBytes.size())
                break;
            const qint64 count = qMin(size, pageBytes.size() - from);
            bytes += QByteArrayView(pageBytes).sliced(from, count);
            offset += count;
            size -= count;
        }
        return bytes;
    }

private:
    static constexpr qint64 PageSize = 4096;
    static constexpr std::size_t MaxPages = 256;

    const QByteArray& Page(qint64 page) const
    {
        auto found = m_pages.find(page);
        if (found == m_pages.end()) {
            // Dropping all the pages at once keeps the cache to 1 MiB (256 pages of 4096 bytes)
            // without tracking which were used last. A page needed again is simply read again.
            if (m_pages.size() >= MaxPages)
                m_pages.clear();
            found = m_pages.emplace(page, m_read(page * PageSize, PageSize)).first;
        }
        return found->second;
    }

    // Held by reference, so the read function must outlive this object and the ImageBytes that
    // contains it.
    const FileBytes& m_read;
    mutable std::map<qint64, QByteArray> m_pages;
};

struct Section {
    quint32 address = 0;
    // The bytes of the section that can be taken from the file, which may be fewer than it fills
    // in memory.
    quint32 size = 0;
    quint32 fileOffset = 0;
};

// A program's bytes by their address in its image (RVA), where its sections' data in the file puts them.
class ImageBytes {
public:
    ImageBytes(const FileBytes& read, quint32 headersSize, QList<Section> sections)
        : m_file(read), m_headersSize(headersSize), m_sections(std::move(sections))
    {
    }

    // Up to size bytes at the address, within the one section that holds it; none outside every section.
    QByteArray At(quint32 address, qint64 size) const
    {
        for (const Section& section : m_sections) {
            // Subtracting after the first test cannot wrap, while adding address and size could
            // pass 32 bits. For a section at 0x1000 of size 0x200 with its data at 0x400, address
            // 0x1010 is read from 0x410, and at most 0x1F0 bytes.
            if (address >= section.address && address - section.address < section.size) {
                const quint32 into = address - section.address;
                return m_file.Read(qint64(section.fileOffset) + into, qMin<qint64>(size, section.size - into));
            }
        }
        // The headers are loaded at the start of the image just as they lie in the file, so here
        // the address is the file offset.
        if (address < m_headersSize)
            return m_file.Read(address, qMin<qint64>(size, m_headersSize - address));
        return {};
    }

    // The text up to the zero byte at the address; empty when it has none within MaxNameSize bytes.
    QByteArray NameAt(quint32 address) const
    {
        // A name near the end of its section comes with fewer bytes, which is enough as long as
        // the zero byte is among them. The limit includes that byte, so the longest name is 255
        // characters.
        const QByteArray bytes = At(address, MaxNameSize);
        const qsizetype end = bytes.indexOf('\0');
        return end < 0 ? QByteArray() : bytes.left(end);
    }

private:
    PagedFile m_file;
    quint32 m_headersSize;
    QList<Section> m_sections;
};

// Without an image there is no import table to read, and the other two fields mean nothing.
struct ImportTable {
    std::optional<ImageBytes> image;
    quint32 address = 0;
    bool pe32Plus = false;
};

// Where the import table of a PE file lies, through its optional header's data directory and its sections.
ImportTable ImportTableOf(const FileBytes& read)
{
    const QByteArray dos = read(0, DosHeaderSize);
    if (dos.size() < DosHeaderSize || !dos.startsWith("MZ"))
        return {};
    // Widened to 64 bits so that the sums below cannot wrap, even for an offset near 4 GiB.
    const qint64 peOffset = LittleEndianAt<quint32>(dos, PeOffsetField);
    const QByteArray pe = read(peOffset, PeHeaderSize);
    if (pe.size() < PeHeaderSize || !pe.startsWith(QByteArrayView("PE\0\0", 4)))
        return {};
    const qint64 sectionCount = qMin<qint64>(LittleEndianAt<quint16>(pe, SectionCountField), MaxSections);
    const quint16 optionalSize = LittleEndianAt<quint16>(pe, OptionalHeaderSizeField);
    const QByteArray optional = read(peOffset + PeHeaderSize, optionalSize);
    if (optional.size() < 2)
        return {};
    const quint16 magic = LittleEndianAt<quint16>(optional, 0);
    if (magic != Pe32 && magic != Pe32Plus)
        return {};
    const bool pe32Plus = magic == Pe32Plus;
    // PE32+ has some 8-byte fields where PE32 has 4-byte ones, which moves the directory count and
    // the directories 16 bytes on. An entry takes 8 bytes, so the import entry is at 104 in PE32
    // and at 120 in PE32+.
    const qint64 directoryCountField = pe32Plus ? 108 : 92;
    const qint64 importField = (pe32Plus ? 112 : 96) + 8 * ImportDirectory;
    // This one size check, 112 or 128 bytes, covers the later reads from the optional header too,
    // the headers' size at 60 among them. A directory count of 1 means that the import entry does
    // not exist, whatever bytes stand in its place.
    if (optional.size() < importField + 8 || LittleEndianAt<quint32>(optional, directoryCountField) <= ImportDirectory)
        return {};
    const quint32 importAddress = LittleEndianAt<quint32>(optional, importField);
    if (importAddress == 0)
        return {};

    // The section table starts after the optional header's stated size, not after a fixed one,
    // since that header varies in length.
    const QByteArray headers = read(peOffset + PeHeaderSize + optionalSize, sectionCount * SectionHeaderSize);
    QList<Section> sections;
    // A section header cut off by the end of the file is left out.
    for (qint64 at = 0; at + SectionHeaderSize <= headers.size(); at += SectionHeaderSize) {
        // With 0x1234 bytes in memory and 0x1400 in the file, 0x1234 count; with 0x3000 and 0x200,
        // only 0x200 do, the rest being zeros that the file does not hold. A size in memory of 0
        // leaves the file's size to decide.
        const quint32 virtualSize = LittleEndianAt<quint32>(headers, at + 8);
        const quint32 rawSize = LittleEndianAt<quint32>(headers, at + 16);
        // What lies past the section's size in memory is not loaded.
        sections.append({LittleEndianAt<quint32>(headers, at + 12), virtualSize ? qMin(virtualSize, rawSize) : rawSize,
                         LittleEndianAt<quint32>(headers, at + 20)});
    }
    return {ImageBytes(read, LittleEndianAt<quint32>(optional, HeadersSizeField), sections), importAddress, pe32Plus};
}

// The libraries whose functions say how a program takes its command line, and those functions.
struct CommandLineImport {
    const char* function;
    CommandLineKind kind;
};

struct CommandLineLibrary {
    QRegularExpression name;
    QList<CommandLineImport> functions;
};

const QList<CommandLineLibrary>& CommandLineLibraries()
{
    // Built once, so the expressions are not made anew for each library of a program. The library
    // names match in any case, as Windows takes them, and from end to end, while the function
    // names must match exactly.
    static const QList<CommandLineLibrary> libraries {
        // The C runtimes: msvcrt.dll and its versions, the first one, the universal one and its API set.
        {QRegularExpression(QStringLiteral("^(msvcrt[0-9]*|msvcr[0-9]+d?|crtdll|ucrtbased?|"
                                           "api-ms-win-crt-runtime-l[0-9]-[0-9]-[0-9])\\.dll$"),
                            QRegularExpression::CaseInsensitiveOption),
         {{"__getmainargs", CommandLineKind::Ansi},
          {"__p___argv", CommandLineKind::Ansi},
          {"__p__acmdln", CommandLineKind::Ansi},
          {"_acmdln", CommandLineKind::Ansi},
          {"_configure_narrow_argv", CommandLineKind::Ansi},
          {"__wgetmainargs", CommandLineKind::Wide},
          {"__p___wargv", CommandLineKind::Wide},
          {"__p__wcmdln", CommandLineKind::Wide},
          {"_wcmdln", CommandLineKind::Wide},
          {"_configure_wide_argv", CommandLineKind::Wide}}},
        {QRegularExpression(QStringLiteral("^(kernel32|kernelbase|"
                                           "api-ms-win-core-processenvironment-l[0-9]-[0-9]-[0-9])\\.dll$"),
                            QRegularExpression::CaseInsensitiveOption),
         {{"GetCommandLineA", CommandLineKind::Ansi}, {"GetCommandLineW", CommandLineKind::Wide}}},
        {QRegularExpression(QStringLiteral("^(shell32|api-ms-win-downlevel-shell32-l[0-9]-[0-9]-[0-9])\\.dll$"),
                            QRegularExpression::CaseInsensitiveOption),
         {{"CommandLineToArgvW", CommandLineKind::Wide}}},
    };
    return libraries;
}

// The pointer leads into the static list, so it stays valid. An empty name, as NameAt gives for an
// unreadable one, matches no library.
const CommandLineLibrary* CommandLineLibraryNamed(const QByteArray& name)
{
    for (const CommandLineLibrary& library : CommandLineLibraries()) {
        if (library.name.match(QLatin1StringView(name)).hasMatch())
            return &library;
    }
    return nullptr;
}

std::optional<CommandLineKind> KindOfImport(const CommandLineLibrary& library, const QByteArray& function)
{
    for (const CommandLineImport& import : library.functions) {
        if (function == import.function)
            return import.kind;
    }
    return std::nullopt;
}

} // namespace

WindowsFile ClassifyWindowsFile(const FileBytes& read)
{
    const QByteArray dos = read(0, DosHeaderSize);
    if (!dos.startsWith("MZ"))
        return {};
    // The two letters alone make it an MZ file, but one too short for the offset field cannot lead
    // to a PE header.
    if (dos.size() < DosHeaderSize)
        return {WindowsFileKind::DosProgram};
    // Unsigned and 32 bits wide: the header may lie anywhere in the first 4 GiB, never before the file.
    const qint64 offset = qFromLittleEndian<quint32>(dos.constData() + PeOffsetField);
    const QByteArray pe = read(offset, PeHeaderSize);
    if (pe.size() < PeHeaderSize || !pe.startsWith(QByteArrayView("PE\0\0", 4)))
        return {WindowsFileKind::DosProgram};
    // A number outside the named processors is kept, so that WhyWineCannotStart can show it in its
    // message.
    const auto machine = WindowsMachine(qFromLittleEndian<quint16>(pe.constData() + MachineField));
    const quint16 characteristics = qFromLittleEndian<quint16>(pe.constData() + CharacteristicsField);
    // Tested before the DLL bit, so a DLL without the executable bit is NotRunnable and not
    // Library. Characteristics of 0x2022 have both bits and give Library; 0x0022 gives Program.
    if (!(characteristics & ExecutableImage))
        return {WindowsFileKind::NotRunnable, machine};
    return {characteristics & Dll ? WindowsFileKind::Library : WindowsFileKind::Program, machine};
}

// Wide is answered only when a wide function was found and no ANSI one; every doubtful case, such
// as no import table or none of the listed functions, gives Ansi. A program that imports both
// GetCommandLineW and __getmainargs is therefore Ansi.
CommandLineKind CommandLineKindOf(const FileBytes& read)
{
    const ImportTable table = ImportTableOf(read);
    if (!table.image)
        return CommandLineKind::Ansi;
    const ImageBytes& image = *table.image;
    // Entries of the import lookup table are as wide as the program's pointers, and their top bit
    // marks an import by number.
    const qint64 thunkSize = table.pe32Plus ? 8 : 4;
    const quint64 byOrdinal = table.pe32Plus ? Q_UINT64_C(0x8000000000000000) : 0x80000000;
    bool wide = false;
    int imports = 0;
    for (int library = 0; library < MaxLibraries; ++library) {
        const QByteArray descriptor = image.At(table.address + library * ImportDescriptorSize, ImportDescriptorSize);
        // The table has no count: a descriptor of 20 zero bytes ends it. A short read ends it too,
        // when the table runs out of its section or the file.
        if (descriptor.size() < ImportDescriptorSize || descriptor.count('\0') == ImportDescriptorSize)
            break;
        const QByteArray name = image.NameAt(LittleEndianAt<quint32>(descriptor, 12));
        const CommandLineLibrary* known = CommandLineLibraryNamed(name);
        if (!known)
            continue;
        // The lookup table; old linkers wrote only the address table, which holds the same until it is bound.
        const quint32 lookup = LittleEndianAt<quint32>(descriptor, 0);
        const quint32 thunks = lookup ? lookup : LittleEndianAt<quint32>(descriptor, 16);
        for (quint32 at = thunks; imports < MaxImports; at += thunkSize, ++imports) {
            const QByteArray thunk = image.At(at, thunkSize);
            if (thunk.size() < thunkSize)
                break;
            const quint64 entry
                = table.pe32Plus ? LittleEndianAt<quint64>(thunk, 0) : LittleEndianAt<quint32>(thunk, 0);
            if (entry == 0)
                break;
            // An import by number has no name to compare. The loop's own step still moves on to
            // the next entry and counts this one.
            if (entry & byOrdinal)
                continue;
            // The name follows a two-byte hint.
            const std::optional<CommandLineKind> kind = KindOfImport(*known, image.NameAt(quint32(entry) + 2));
            // One ANSI function settles the answer, so the rest of the table need not be read. A
            // wide one is only noted, since an ANSI one may still follow.
            if (kind == CommandLineKind::Ansi)
                return CommandLineKind::Ansi;
            wide = wide || kind == CommandLineKind::Wide;
        }
    }
    return wide ? CommandLineKind::Wide : CommandLineKind::Ansi;
}

} // namespace launch
