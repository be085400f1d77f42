#include "platform/files/short_path.h"

#include "platform/files/windows_short_path.h"
#include "platform/text/system_error.h"

#include <QObject>
#include <QTimer>

namespace platform {

ShortPath ShortPathOf(const QString& windowsPath)
{
    const auto* path = reinterpret_cast<const wchar_t*>(windowsPath.utf16());
    const windows::ShortPathAnswer answer = windows::AskShortPath(path);
    if (answer.error != 0)
        return Unanswered(SystemErrorText(int(answer.error)));
    return {QString::fromStdWString(answer.path), answer.sameFile, {}, {}, {}, {}};
}

// Windows answers itself; there is no wine to ask.
ShortPath ShortPathUnderWine(const QString&, const QString&, const QStringList&, const QString& windowsPath,
                             std::chrono::seconds)
{
    return ShortPathOf(windowsPath);
}

namespace {

class AnsweredAtOnce final : public ShortPathAsking {
public:
    AnsweredAtOnce(const ShortPath& answer, std::function<void(const ShortPath&)> answered)
    {
        QTimer::singleShot(0, &m_context, [answer, answered = std::move(answered)] { answered(answer); });
    }

private:
    QObject m_context;
};

} // namespace

// GetShortPathNameW is quick: asked at once, answered from the event loop all the same.
std::unique_ptr<ShortPathAsking> AskShortPathUnderWine(const ShortPathQuestion& question,
                                                       std::function<void(const ShortPath&)> answered,
                                                       std::chrono::seconds)
{
    return std::make_unique<AnsweredAtOnce>(ShortPathOf(question.windowsPath), std::move(answered));
}

} // namespace platform
