#include "platform/text/system_error.h"

#include <QtTest>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#endif

// The system's words for its error numbers, with nothing of a message template left in them.
class tst_SystemError : public QObject {
    Q_OBJECT
private slots:
    void systemsOwnWords_data();
    void systemsOwnWords();
};

namespace {

// Words that the text must hold, whatever their case.
QRegularExpression Words(const QString& words)
{
    return QRegularExpression(QStringLiteral("\\b%1\\b").arg(QRegularExpression::escape(words)),
                              QRegularExpression::CaseInsensitiveOption);
}

} // namespace

void tst_SystemError::systemsOwnWords_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QRegularExpression>("mustHold");
#ifdef Q_OS_WIN
    // Windows says "The system cannot find the file specified.", wine "File not found.".
    QTest::newRow("file not found (Windows)") << int(ERROR_FILE_NOT_FOUND) << "disc.gcm" << Words("file");
    // "%1 is not a valid Win32 application." (wine: "Bad EXE format for %1."): its insert names the file.
    QTest::newRow("text with an insert (Windows)") << int(ERROR_BAD_EXE_FORMAT) << "velmor13f.exe" << Words("velmor13f.exe");
    QTest::newRow("text with an insert, no subject: it (Windows)") << int(ERROR_BAD_EXE_FORMAT) << "" << Words("it");
#else
    QTest::newRow("no such file (glibc)") << ENOENT << "disc.gcm" << Words("No such file or directory");
    QTest::newRow("permission denied (glibc)") << EACCES << "" << Words("Permission denied");
#endif
}

void tst_SystemError::systemsOwnWords()
{
    QFETCH(int, code);
    QFETCH(QString, subject);
    QFETCH(QRegularExpression, mustHold);
    const QString text = platform::SystemErrorText(code, subject);
    QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("%[0-9]"))), qPrintable(text));
    QVERIFY2(text.contains(mustHold), qPrintable(text));
    QVERIFY2(!text.endsWith(u'\n') && !text.endsWith(u'\r'), qPrintable(text));
}

QTEST_APPLESS_MAIN(tst_SystemError)
#include "tst_system_error.moc"
