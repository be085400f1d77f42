#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

inline constexpr qint64 MiB = 1024 * 1024;

// The files every case works on, made once before the runs.
struct Fixture {
    QTemporaryDir dir;
    QString sparseImage;
    QByteArray sparseImageNative;
    // Two images with disc headers of their own, so that every choice changes what the window shows.
    QString headerImage;
    QString otherHeaderImage;
    QString creditsHalfDir;
    QString creditsFullDir;
    QString creditsHalfFile;
    QString creditsOneLineDir;
    QString creditsOneLineOfWordsDir;
    QString creditsBlankEvery7Dir;
    QString creditsBlankEvery7Text;
};
extern Fixture* fixture;

// Makes the files, or says on the error output what could not be made.
bool MakeFixture(Fixture& files);

// The bench's own folder, where the stand-in lies; empty, with the case skipped, when there is none.
QString BenchDirectory(benchmark::State& state);
