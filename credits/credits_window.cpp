#include "credits/credits_window.h"

#include "assets/assets.h"
#include "credits/credits_text.h"
#include "platform/file_read.h"
#include "platform/oem_code_page.h"
#include "platform/program_directory.h"
#include "platform/system_look.h"
#include "platform/twips.h"

#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>

#include <variant>

namespace {

using platform::Px;

// Fills the credits text: the file's lines, each followed by CR LF, with the glyphs of the OEM code page.
std::variant<QString, platform::Failure> LoadCreditsText(const QString& programDirectory)
{
    auto bytes = platform::ReadWholeFile(platform::ProgramFilePath(programDirectory, QStringLiteral("Credits.txt")),
                                          CreditsFileLimit);
    if (auto* failure = std::get_if<platform::Failure>(&bytes))
        return *failure;
    return platform::OemText(CreditsText(std::get<QByteArray>(bytes)));
}

} // namespace

frmGreets::frmGreets(const QString& creditsText)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmGreets"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Greetings"));
    setWindowIcon(WindowIcon());
    setFixedSize(Px(7080), Px(9720));

    txtGreets = new QPlainTextEdit(this);
    txtGreets->setObjectName(QStringLiteral("txtGreets"));
    // One pixel wider and higher than the client area, which it covers completely.
    txtGreets->setGeometry(0, 0, Px(7095), Px(9735));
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

    txtGreets->setPlainText(creditsText);
    txtGreets->setFocus();

    // A window that only shows text closes on Esc.
    auto* closeOnEscape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(closeOnEscape, &QShortcut::activated, this, &QWidget::close);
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
