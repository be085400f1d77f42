#pragma once

#include "credits/credits_file.h"
#include "platform/failure.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QPlainTextEdit;
class QShowEvent;

// The credits window: a top-level window of its own, owned by no other, that shows the credits text in
// its only control and is discarded when it closes. On a screen too small for it, it shrinks to the
// screen's available area when it is shown, and its box gets a vertical scroll bar. The box gets its text
// at the first show, once its width is final, so that the text is laid out only once.
class frmGreets : public QWidget {
    Q_OBJECT
public:
    explicit frmGreets(const QString& creditsText);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Fits the window in this frame onto its screen; gives the box's scroll bar there.
    Qt::ScrollBarPolicy fitOnScreen(const QMargins& frame);

    QPlainTextEdit* txtGreets;
    // The text until the first show puts it in the box.
    std::optional<QString> m_creditsText;
};

// Shows the credits window with "Credits.txt" from programDirectory, read afresh, and makes it the
// active window. A window still open is only brought to the front. When the file cannot be read, is not
// a regular file or is larger than CreditsFileLimit, gives what failed, and no window opens.
std::optional<platform::Failure> ShowCreditsWindow(QPointer<frmGreets>& window, const QString& programDirectory);
