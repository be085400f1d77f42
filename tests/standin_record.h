#pragma once

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

// The record that the stand-in for the tool appends to, one block a start: "argc=N", then
// "argv[i]=..." lines in UTF-8, and on Windows "commandline=...". The tool inherits the variable that
// names it from the test.
class StandinRecord {
public:
    StandinRecord() { qputenv("VELMOR_STANDIN_RECORD", path().toLocal8Bit()); }
    ~StandinRecord() { qunsetenv("VELMOR_STANDIN_RECORD"); }

    QString path() const { return m_dir.filePath(QStringLiteral("record.txt")); }

    // The argument lists of the starts so far, each as the tool received it.
    QList<QStringList> starts() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> starts;
        const QList<QByteArray> blocks = file.readAll().split('\n');
        for (const QByteArray& line : blocks) {
            const QString text = QString::fromUtf8(line);
            if (text.startsWith(QLatin1String("argc=")))
                starts.append(QStringList());
            else if (text.startsWith(QLatin1String("argv[")) && !starts.isEmpty())
                starts.last().append(text.mid(text.indexOf(u'=') + 1));
        }
        return starts;
    }

    // The command line of each start, as the tool got it from Windows (none elsewhere).
    QStringList commandLines() const
    {
        QFile file(path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("commandline="))
                lines << QString::fromUtf8(line.mid(int(sizeof "commandline=") - 1));
        }
        return lines;
    }

    // Waits until the tool has been started count times in all.
    bool waitForStarts(int count) const
    {
        return QTest::qWaitFor([&] { return starts().size() >= count; }, 10000);
    }

    // Whether more than count starts show within boundMs: a start that should not have been made would.
    bool startsBeyond(int count, int boundMs = 2000) const
    {
        return QTest::qWaitFor([&] { return starts().size() > count; }, boundMs);
    }

private:
    QTemporaryDir m_dir;
};
