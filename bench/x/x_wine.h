#pragma once

#include <QProcessEnvironment>
#include <QString>

// A wine prefix of the bench's own, made once (wineboot) and kept, whose server runs persistent while this
// lives, so that every click finds it running; ended with its own "wineserver -k" for that prefix.
class BenchWine {
public:
    BenchWine(const QString& prefix, const QProcessEnvironment& environment, const QString& record);
    ~BenchWine();
    BenchWine(const BenchWine&) = delete;
    BenchWine& operator=(const BenchWine&) = delete;

    // Why the ANSI click cannot be measured, or empty.
    QString failure;
    // The record's path as the Windows stand-in opens it.
    QString windowsRecord;

private:
    bool run(const QString& program, const QStringList& arguments, int seconds);

    QProcessEnvironment m_environment;
    QString m_server;
};
