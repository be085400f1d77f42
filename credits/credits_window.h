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
// screen's available area when it is shown, and its box gets a vertical scroll bar.
class frmGreets : public QWidget {
    Q_OBJECT
public:
    explicit frmGreets(const QString& creditsText);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fitOnScreen();

    QPlainTextEdit* txtGreets;
};

// Shows the credits window with "Credits.txt" from programDirectory, read afresh, and makes it the
// active window. A window still open is only brought to the front. When the file cannot be read, is not
// a regular file or is larger than CreditsFileLimit, gives what failed, and no window opens.
std::optional<platform::Failure> ShowCreditsWindow(QPointer<frmGreets>& window, const QString& programDirectory);
