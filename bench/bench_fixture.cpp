/*
 * Makes the files the benchmark cases work on, all in one temporary directory. MakeFixture fills
 * in the paths, writes the images and then the credits files, and loads one credits text into
 * memory; it stops at the first failure with a message. It does not set the global pointer, which
 * starts null and has to point at a filled Fixture before a case reads it.
 */
#include "bench_fixture.h"

#include "click_words.h"
#include "credits/credits_file.h"
#include "credits_shapes.h"

#include <QDir>
#include <QFile>

#include <iostream>
#include <variant>

Fixture* fixture = nullptr;

namespace {

// A short write counts as a failure, just as a file that does not open.
bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

bool MakeFixture(Fixture& files)
{
    if (!files.dir.isValid()) {
        std::cerr << "no temporary directory\n";
        return false;
    }
    // The stand-in appends to its record a start; it must not write beside itself.
    qputenv("VELMOR_STANDIN_RECORD", QFile::encodeName(files.dir.filePath(QStringLiteral("velmor13f.record"))));

    files.sparseImage = files.dir.filePath(QStringLiteral("sparse.gcm"));
    files.sparseImageNative = QFile::encodeName(files.sparseImage);
    QFile sparse(files.sparseImage);
    // MiB is a qint64, so the product is computed in 64 bits: 5 * 1024 * 1,048,576 =
    // 5,368,709,120, more than an int holds. Resizing sets the length without writing that much
    // data.
    if (!sparse.open(QIODevice::WriteOnly) || !sparse.resize(5 * 1024 * MiB)) {
        std::cerr << "cannot make the 5 GiB sparse file\n";
        return false;
    }
    sparse.close();
    // 5 GiB GCiSO images, sparse after their disc headers.
    files.headerImage = files.dir.filePath(QStringLiteral("Super Game.iso"));
    files.otherHeaderImage = files.dir.filePath(QStringLiteral("Super Game 2.iso"));
    for (const QString& path : {files.headerImage, files.otherHeaderImage}) {
        QByteArray header(0x440, '\0');
        // Each replacement is as long as the bytes it replaces, so the header keeps its 0x440
        // bytes and the later offsets stay right.
        header.replace(0, 6, "GSGE8P").replace(0x1C, 4, "\xC2\x33\x9F\x3D").replace(0x20, 10, "Super Game");
        // The byte after the six characters is the one difference between the two headers.
        header[6] = path == files.headerImage ? '\0' : '\1';
        QFile image(path);
        if (!image.open(QIODevice::WriteOnly) || image.write(header) != header.size() || !image.resize(5 * 1024 * MiB)) {
            std::cerr << "cannot make the images with a disc header\n";
            return false;
        }
    }

    files.creditsHalfDir = files.dir.filePath(QStringLiteral("creditsHalf"));
    files.creditsFullDir = files.dir.filePath(QStringLiteral("creditsFull"));
    files.creditsHalfFile = files.creditsHalfDir + QStringLiteral("/Credits.txt");
    files.creditsOneLineDir = files.dir.filePath(QStringLiteral("creditsOneLine"));
    files.creditsOneLineOfWordsDir = files.dir.filePath(QStringLiteral("creditsOneLineOfWords"));
    files.creditsBlankEvery7Dir = files.dir.filePath(QStringLiteral("creditsBlankEvery7"));
    // The checks run from left to right and stop at the first failure, so the folders exist before
    // a file is opened in them. The repeat count is rounded up and the surplus cut: for a limit of
    // 1,048,576 bytes, 149,797 times 7 gives 1,048,579, of which the last 3 go.
    if (!QDir().mkpath(files.creditsHalfDir) || !QDir().mkpath(files.creditsFullDir)
        || !QDir().mkpath(files.creditsOneLineDir) || !QDir().mkpath(files.creditsOneLineOfWordsDir)
        || !QDir().mkpath(files.creditsBlankEvery7Dir)
        || !WriteFile(files.creditsHalfFile, CreditsArt((CreditsFileLimit / 2)))
        || !WriteFile(files.creditsFullDir + QStringLiteral("/Credits.txt"), CreditsArt(CreditsFileLimit))
        || !WriteFile(files.creditsOneLineDir + QStringLiteral("/Credits.txt"), CreditsArtOneLine(CreditsFileLimit, false))
        || !WriteFile(files.creditsOneLineOfWordsDir + QStringLiteral("/Credits.txt"),
                      CreditsArtOneLine(CreditsFileLimit, true))
        || !WriteFile(files.creditsBlankEvery7Dir + QStringLiteral("/Credits.txt"),
                      QByteArray("greets ").repeated(CreditsFileLimit / 7 + 1).first(CreditsFileLimit))) {
        std::cerr << "cannot write the credits files\n";
        return false;
    }
    // Read through the program's own loader, so that cases can start from the decoded text without
    // timing the load.
    auto blankEvery7 = LoadCreditsText(files.creditsBlankEvery7Dir);
    if (!std::holds_alternative<QString>(blankEvery7)) {
        std::cerr << "cannot load the credits file with a blank every 7 bytes\n";
        return false;
    }
    files.creditsBlankEvery7Text = std::get<QString>(std::move(blankEvery7));
    return true;
}

// Skipping the case does not leave the calling function, so a caller has to return by itself when
// it gets an empty string.
QString BenchDirectory(benchmark::State& state)
{
    const auto directory = BenchDirectory();
    if (directory.index() != 0) {
        state.SkipWithError(qPrintable(std::get<1>(directory)));
        return {};
    }
    return std::get<0>(directory);
}
