#include "x_fixture.h"

#include "../credits_shapes.h"

#include <QDir>
#include <QFile>

namespace {

constexpr qint64 GiB = 1024 * 1024 * 1024;

// A negative size leaves the file as long as bytes. Otherwise resize stretches it after the write:
// 5 * GiB gives a file of 5368709120 bytes without the tail being written out.
bool Write(const QString& path, const QByteArray& bytes, qint64 size = -1)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && (size < 0 || file.resize(size));
}

// A GCiSO disc header of 0x440 bytes.
QByteArray DiscHeader(char disc)
{
    QByteArray header(0x440, '\0');
    // Each replacement is as long as the span it covers (6, 4 and 10 bytes), so the header keeps
    // its length and the later offsets hold.
    header.replace(0, 6, "GSGE8P").replace(0x1C, 4, "\xC2\x33\x9F\x3D").replace(0x20, 10, "Super Game");
    // The one byte in which the two Super Game images differ: 0 in the first, 1 in the second.
    header[6] = disc;
    return header;
}

// A folder holding a copy of the bench and the named files beside it.
QString ProgramFolder(const QDir& root, const QString& name, const QString& benchDirectory,
                      const QList<std::pair<QString, QString>>& files)
{
    const QString folder = root.filePath(name);
    // QFile::copy does not overwrite, so the folder must not hold these names yet. An empty path
    // tells the caller that a step failed.
    if (!QDir().mkpath(folder) || !QFile::copy(benchDirectory + QStringLiteral("/velmor_xbench"),
                                               folder + QStringLiteral("/velmor_xbench")))
        return {};
    for (const auto& [from, to] : files) {
        if (!QFile::copy(from, QDir(folder).filePath(to)))
            return {};
    }
    return folder;
}

} // namespace

void MakeXFixture(XFixture& fixture, const QString& benchDirectory)
{
    if (!fixture.dir.isValid()) {
        fixture.failure = QStringLiteral("no temporary folder");
        return;
    }
    const QDir root(fixture.dir.path());
    const auto beside = [&benchDirectory](const char* name) {
        return std::pair {benchDirectory + u'/' + QLatin1String(name), QString::fromLatin1(name)};
    };
    fixture.linuxFolder = ProgramFolder(root, QStringLiteral("bin"), benchDirectory,
                                        {beside("velmor13f.exe"), beside("velmor-hold"), beside("velmor-shortname.exe")});
#ifdef WINDOWS_ANSI_STANDIN
    if (QFile::exists(QStringLiteral(WINDOWS_ANSI_STANDIN)))
        fixture.ansiFolder = ProgramFolder(root, QStringLiteral("ansi"), benchDirectory,
                                           {{QStringLiteral(WINDOWS_ANSI_STANDIN), QStringLiteral("velmor13f.exe")},
                                            beside("velmor-hold"), beside("velmor-shortname.exe")});
    else
        fixture.ansiMissing = QStringLiteral("the ANSI stand-in was not built: ") + QStringLiteral(WINDOWS_ANSI_STANDIN);
#else
    fixture.ansiMissing = QStringLiteral("mingw-w64 is not installed, so the ANSI stand-in was not built");
#endif
    fixture.record = root.filePath(QStringLiteral("velmor13f.record"));
    fixture.emptyPath = root.filePath(QStringLiteral("path"));
    fixture.runtime = root.filePath(QStringLiteral("runtime"));
    const QString images = root.filePath(QStringLiteral("images"));
    const QString wine = root.filePath(QStringLiteral("wine"));
    // The chain stops at the first step that fails, and each folder is made before the files
    // inside it.
    const bool made = !fixture.linuxFolder.isEmpty() && QDir().mkpath(fixture.emptyPath)
                      && QDir().mkpath(fixture.runtime)
                      && QFile::setPermissions(fixture.runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)
                      && QDir().mkpath(images)
                      && QDir().mkpath(wine) && Write(fixture.record, {})
                      && Write(root.filePath(QStringLiteral("sparse.gcm")), {}, 5 * GiB)
                      && Write(images + QStringLiteral("/Super Game.iso"), DiscHeader('\0'), 5 * GiB)
                      && Write(images + QStringLiteral("/Super Game 2.iso"), DiscHeader('\1'), 5 * GiB)
                      && Write(wine + QStringLiteral("/Łódź.iso"), DiscHeader('\0'))
                      && Write(wine + QStringLiteral("/Lodz.iso"), DiscHeader('\0'));
    if (!made)
        fixture.failure = QStringLiteral("cannot make the files in ") + root.path();
}

bool WriteCreditsShape(const XFixture& fixture, const QString& shape)
{
    // An unknown shape writes nothing and gives false; a known one replaces the earlier
    // Credits.txt, as WriteOnly truncates.
    const auto credits = CreditsShapeNamed(shape);
    return credits && Write(fixture.linuxFolder + QStringLiteral("/Credits.txt"), credits->bytes);
}
