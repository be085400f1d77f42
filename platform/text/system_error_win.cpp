#include "platform/text/system_error.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <windows.h>

namespace platform {
namespace {

// The system's messages are asked for without their inserts, which would need arguments of types
// that only the message knows; each insert is then filled with the subject.
QString FillInserts(QString message, const QString& subject)
{
    static const QRegularExpression insert(QStringLiteral("%([1-9][0-9]?)(![^!]*!)?"));
    message.replace(insert, subject.isEmpty() ? QStringLiteral("it") : subject);
    message.replace(QLatin1String("%%"), QLatin1String("%"));
    if (!message.isEmpty())
        message[0] = message[0].toUpper();
    return message;
}

} // namespace

// qt_error_string() reads some Windows codes as errno values (13 would say "Permission denied"), so the
// system is asked itself.
QString SystemErrorText(int code, const QString& subject)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, DWORD(code), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    QString text = length ? FillInserts(QString::fromWCharArray(buffer, int(length)).trimmed(), subject)
                          : QCoreApplication::translate("System", "Error %1").arg(code);
    LocalFree(buffer);
    return text;
}

} // namespace platform
