// The credits window on a real display, from the menu item's activation until its box is painted, against a
// bare plain text edit of the box's size and font given the same text (setPlainText, then show).

#include "x_case.h"

#include "../click_words.h"
#include "../credits_shapes.h"
#include "credits/credits_file.h"
#include "credits/credits_window.h"
#include "platform/ui/system_look.h"
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>

#include <memory>
#include <variant>

namespace {

const QSize BoxSize(473, 649);
constexpr int Pairs4K = 30;
constexpr int PairsAtLimit = 11;
constexpr auto PaintBound = std::chrono::seconds(120);

// A QPlainTextEdit draws its text on its viewport, a child widget, so paints are matched there and
// not on the box itself. The comparison with viewport() leaves out the box's other children.
bool IsTextBoxViewport(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    auto* box = widget ? qobject_cast<QPlainTextEdit*>(widget->parentWidget()) : nullptr;
    return box && box->viewport() == widget;
}

// The bare box, where the credits window lies: in the middle of the screen.
std::unique_ptr<QPlainTextEdit> BareBox(const QString& text, bool oneLine)
{
    auto box = std::make_unique<QPlainTextEdit>();
    box->resize(BoxSize);
    box->move(box->screen()->availableGeometry().center() - QPoint(BoxSize.width() / 2, BoxSize.height() / 2));
    box->setFont(platform::OemFont(6, true));
    // A one-line text may break at any character; other texts break at word boundaries first, and
    // inside a word only where it does not fit.
    box->setWordWrapMode(oneLine ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->setPlainText(text);
    return box;
}

frmGreets* OpenCreditsWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* greets = qobject_cast<frmGreets*>(window); greets && greets->isVisible())
            return greets;
    }
    return nullptr;
}

// Closes the credits window and waits until it is gone.
bool CloseCreditsWindow()
{
    // The QPointer turns null when the window is destroyed, which is what the wait below looks
    // for. A window that is merely hidden by close would run into the bound and give false.
    QPointer<frmGreets> window = OpenCreditsWindow();
    if (!window)
        return false;
    window->close();
    return WaitFor(
        [&] {
            // processEvents does not carry out a deleteLater posted at its own loop level, so
            // deferred deletes are sent by hand on each check.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return window.isNull();
        },
        std::chrono::seconds(10));
}

// Index 0 holds the text, index 1 the reason it could not be loaded. Both are QString, so callers
// must go by the index, and the value is built with in_place_index.
std::variant<QString, QString> ShapeText(const QString& folder)
{
    auto text = LoadCreditsText(folder);
    if (const auto* failure = std::get_if<platform::Failure>(&text))
        return std::variant<QString, QString>(std::in_place_index<1>, failure->what + u' ' + failure->why);
    return std::variant<QString, QString>(std::in_place_index<0>, std::get<QString>(std::move(text)));
}

} // namespace

int CreditsTimes(const QString& fixture, const QString& shapeName)
{
    Q_UNUSED(fixture);
    const auto shape = CreditsShapeNamed(shapeName);
    const auto folder = BenchDirectory();
    if (!shape || folder.index() != 0)
        return Skip(QStringLiteral("no such shape, or no folder of the bench's own"));
    // Loaded once before the timing, so the bare times hold no reading of the file.
    const auto text = ShapeText(std::get<0>(folder));
    if (text.index() != 0)
        return Skip(std::get<1>(text));

    frmMain window;
    if (!ShowPainted(window))
        return Skip(QStringLiteral("frmMain was not painted"));
    auto* credits = window.findChild<QAction*>(QStringLiteral("mnuCredits"));
    if (!credits)
        return Skip(QStringLiteral("frmMain has no mnuCredits"));
    PaintWatch watch(IsTextBoxViewport);
    // A one-line shape, or one at or above the file limit, gets 11 kept pairs, the others 30. The
    // loop starts at -1, so 12 or 31 rounds run.
    const int pairs = shape->oneLine || shape->bytes.size() >= CreditsFileLimit ? PairsAtLimit : Pairs4K;
    // The first pair warms up (fonts, glyph caches) and is not kept.
    for (int i = -1; i < pairs; ++i) {
        watch.arm();
        const Clock::time_point programStart = Clock::now();
        credits->trigger();
        if (!WaitFor([&] { return watch.painted(); }, PaintBound))
            return Skip(QStringLiteral("the credits window was not painted"));
        const Clock::duration program = Clock::now() - programStart;
        // Closed outside the timed span and before the watch is armed again, so that a paint of
        // the credits window cannot pass for the bare box's.
        if (!CloseCreditsWindow())
            return Skip(QStringLiteral("the credits window did not close"));

        watch.arm();
        const Clock::time_point bareStart = Clock::now();
        // Building the box and setting its text belong to the timed span, as the counterpart of
        // what the trigger sets off.
        auto box = BareBox(std::get<0>(text), shape->oneLine);
        box->show();
        if (!WaitFor([&] { return watch.painted(); }, PaintBound))
            return Skip(QStringLiteral("the bare box was not painted"));
        const Clock::duration bare = Clock::now() - bareStart;
        // The time is already taken, so destroying the box and handling the events it leaves are
        // not counted.
        box.reset();
        QCoreApplication::processEvents();
        if (i >= 0)
            PrintPair(program, bare);
    }
    return 0;
}

int CreditsMemory(const QString& fixture, const QString& shapeName, bool bare)
{
    Q_UNUSED(fixture);
    const auto shape = CreditsShapeNamed(shapeName);
    const auto folder = BenchDirectory();
    if (!shape || folder.index() != 0)
        return Skip(QStringLiteral("no such shape, or no folder of the bench's own"));
    PaintWatch watch(IsTextBoxViewport);
    watch.arm();
    QPointer<frmGreets> window;
    std::unique_ptr<QPlainTextEdit> box;
    if (bare) {
        const auto text = ShapeText(std::get<0>(folder));
        if (text.index() != 0)
            return Skip(std::get<1>(text));
        box = BareBox(std::get<0>(text), shape->oneLine);
        box->show();
    } else if (const auto failure = ShowCreditsWindow(window, std::get<0>(folder))) {
        return Skip(failure->what + u' ' + failure->why);
    }
    if (!WaitFor([&] { return watch.painted(); }, PaintBound))
        return Skip(QStringLiteral("the box was not painted"));
    // Read after the paint, so that what layout and drawing took is included. The figure covers
    // the whole process; the string loaded for the bare box has gone out of scope by now.
    PrintValue(ResidentBytes());
    return 0;
}
