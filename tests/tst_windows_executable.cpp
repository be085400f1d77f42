#include "platform/windows_executable.h"
#ifndef Q_OS_WIN
#include "platform/wine_posix.h"
#endif

#include <QtTest>

using platform::IsWindowsExecutable;

class tst_WindowsExecutable : public QObject {
    Q_OBJECT
private slots:
    void recognised_data();
    void recognised();
    void theToolsOwnBuild();
#ifndef Q_OS_WIN
    void wineDrivePath_data();
    void wineDrivePath();
#endif
};

namespace {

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

} // namespace

void tst_WindowsExecutable::recognised_data()
{
    const QByteArray pe("PE\0\0", 4);
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("windows");
    QTest::newRow("PE at 0x80") << Head(512, 0x80, pe) << true;
    QTest::newRow("PE right at the end of the bytes") << Head(0x104, 0x100, pe) << true;
    QTest::newRow("PE beyond the bytes") << Head(0x102, 0x100, pe) << false;
    QTest::newRow("offset far out") << Head(512, 0xFFFFFFF0, pe) << false;
    QTest::newRow("DOS program: MZ without PE") << Head(512, 0x80, "NE\0\0") << false;
    QTest::newRow("MZ alone") << QByteArray("MZ") << false;
    QTest::newRow("ELF") << QByteArray("\x7f" "ELF\x02\x01\x01", 7) + QByteArray(100, '\0') << false;
    QTest::newRow("script") << QByteArray("#!/bin/sh\necho MZ PE\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_WindowsExecutable::recognised()
{
    QFETCH(QByteArray, head);
    QFETCH(bool, windows);
    QCOMPARE(IsWindowsExecutable(head), windows);
}

// The stand-in of this very build: a Windows program on Windows, an ELF file elsewhere.
void tst_WindowsExecutable::theToolsOwnBuild()
{
    QFile standin(QCoreApplication::applicationDirPath() + "/velmor13f.exe");
    QVERIFY2(standin.open(QIODevice::ReadOnly), qPrintable(standin.fileName()));
#ifdef Q_OS_WIN
    QVERIFY(IsWindowsExecutable(standin.read(platform::WindowsExecutableHeadSize)));
#else
    QVERIFY(!IsWindowsExecutable(standin.read(platform::WindowsExecutableHeadSize)));
#endif
}

#ifndef Q_OS_WIN
void tst_WindowsExecutable::wineDrivePath_data()
{
    QTest::addColumn<QString>("unixPath");
    QTest::addColumn<QString>("windowsPath");
    QTest::newRow("absolute") << "/home/u/My Images/disc.gcm" << R"(Z:\home\u\My Images\disc.gcm)";
    QTest::newRow("non-ASCII and shell characters")
        << "/Bilder/Größe & $(x) 'q'.iso" << R"(Z:\Bilder\Größe & $(x) 'q'.iso)";
    QTest::newRow("an option letter stays") << "T" << "T";
    QTest::newRow("relative stays") << "disc.gcm" << "disc.gcm";
    QTest::newRow("empty stays") << "" << "";
}

void tst_WindowsExecutable::wineDrivePath()
{
    QFETCH(QString, unixPath);
    QFETCH(QString, windowsPath);
    QCOMPARE(platform::WineDrivePath(unixPath), windowsPath);
}
#endif

QTEST_GUILESS_MAIN(tst_WindowsExecutable)
#include "tst_windows_executable.moc"
