#include "credits/credits_window.h"

#include "assets/assets.h"
#include "credits/credits_box.h"
#include "credits/credits_file.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/screen_area.h"
#include "platform/ui/system_look.h"
#include "platform/ui/twips.h"

#include <QAccessibleWidget>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QTextDocument>

#include <variant>

namespace {

using platform::Px;

// The client area, and the text box, which is one pixel wider and higher and covers it completely.
const QSize ClientSize(Px(7080), Px(9720));
const QSize BoxSize(Px(7095), Px(9735));

// Qt gives a plain top-level widget the role of a filler, which a screen reader does not announce as a
// window: the credits window is a window, named by its title.
QAccessibleInterface* CreditsWindowFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(frmGreets::staticMetaObject.className()) && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

} // namespace

frmGreets::frmGreets(const QString& creditsText)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint)
    , m_creditsText(creditsText)
{
    static const bool accessibleAsWindow = (QAccessible::installFactory(CreditsWindowFactory), true);
    Q_UNUSED(accessibleAsWindow);
    setObjectName(QStringLiteral("frmGreets"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Greetings"));
    setWindowIcon(WindowIcon());
    setFixedSize(ClientSize);

    txtGreets = new CreditsBox(this);
    txtGreets->setObjectName(QStringLiteral("txtGreets"));
    txtGreets->setAccessibleName(QStringLiteral("Credits"));
    txtGreets->setGeometry(QRect(QPoint(), BoxSize));
    txtGreets->setFrameStyle(QFrame::NoFrame);
    txtGreets->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtGreets->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtGreets->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A word wider than the box breaks where it must, so the box never needs to scroll sideways.
    txtGreets->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    txtGreets->setReadOnly(true);
    // Read-only alone would hide the caret; the keyboard must still move it and select.
    txtGreets->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    txtGreets->setUndoRedoEnabled(false);
    txtGreets->setFont(platform::OemFont(6, true));
    QPalette palette = txtGreets->palette();
    palette.setColor(QPalette::Base, platform::ScrollBarColour());
    txtGreets->setPalette(palette);

    txtGreets->setFocus();

    // A window that only shows text closes on Esc.
    auto* closeOnEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeOnEscape, &QShortcut::activated, this, &QWidget::close);
}

void frmGreets::showEvent(QShowEvent* event)
{
    const QMargins frame = platform::KnownFrame(*this);
    const Qt::ScrollBarPolicy bar = fitOnScreen(frame);
    // The box lays its text out as soon as it is set, at its width then, and again at each new width: a line
    // of a MiB takes a large part of a second each time. Only now is the width final. Where the bar may be
    // needed, the text is laid out beside it; one that turns out to need none fits the box, and its few lines
    // are laid out again in no time.
    if (m_creditsText) {
        txtGreets->setVerticalScrollBarPolicy(bar == Qt::ScrollBarAsNeeded ? Qt::ScrollBarAlwaysOn : bar);
        // Into the document itself: the edit's own setPlainText gives all of it the format it has already once
        // more, a tenth of the time for a MiB of lines.
        txtGreets->document()->setPlainText(*m_creditsText);
        txtGreets->moveCursor(QTextCursor::Start);
        m_creditsText.reset();
    }
    txtGreets->setVerticalScrollBarPolicy(bar);
    // Elsewhere the frame, title bar included, is known only once the window is shown.
    platform::WhenFramed(*this, frame, [this](const QMargins& framed) {
        txtGreets->setVerticalScrollBarPolicy(fitOnScreen(framed));
    });
    QWidget::showEvent(event);
}

Qt::ScrollBarPolicy frmGreets::fitOnScreen(const QMargins& frame)
{
    const QRect available = screen()->availableGeometry();
    QRect place = QRect(geometry().topLeft(), ClientSize) + frame;
    // Where the system puts a window that nothing has placed and that fits: in the middle.
    if (!testAttribute(Qt::WA_Moved))
        place.moveCenter(available.center());
    const QRect fitted = platform::ShrunkOnto(place, available);
    const bool shrunk = fitted.size() != place.size();
    setFixedSize(fitted.size().shrunkBy(frame));
    txtGreets->resize(size() + (BoxSize - ClientSize));
    if (fitted != place)
        setGeometry(fitted - frame);
    // A window that fits shows as much text as it ever did, with no scroll bar; a smaller one needs the
    // bar to tell that there is more, and to reach it with the mouse.
    return shrunk ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

std::optional<platform::Failure> ShowCreditsWindow(QPointer<frmGreets>& window, const QString& programDirectory)
{
    if (!window) {
        auto text = LoadCreditsText(programDirectory);
        if (auto* failure = std::get_if<platform::Failure>(&text))
            return *failure;
        window = new frmGreets(std::get<QString>(text));
    }
    window->show();
    window->raise();
    window->activateWindow();
    return std::nullopt;
}
