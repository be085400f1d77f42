#pragma once

#include <QString>
#include <QTemporaryDir>

// The files the real-X cases work on, made once by the bench: the folders the cases run in, each with a copy
// of the bench beside the tool it starts (the program takes the tool and Credits.txt from its own folder),
// the images, the stand-in's record, and an empty folder for PATH, so that no terminal opens a click.
struct XFixture {
    QTemporaryDir dir;
    QString failure;
    // bin: the Linux stand-in; ansi: the ANSI Windows stand-in, empty where it was not built.
    QString linuxFolder;
    QString ansiFolder;
    QString ansiMissing;
    QString record;
    QString emptyPath;
    // For XDG_RUNTIME_DIR where the bench has none: a folder of mode 0700, as Qt wants it.
    QString runtime;
};

// Made beside the bench in benchDirectory.
void MakeXFixture(XFixture& fixture, const QString& benchDirectory);

// Writes the credits file of the named shape into the Linux folder.
bool WriteCreditsShape(const XFixture& fixture, const QString& shape);
