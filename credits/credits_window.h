#pragma once

#include "platform/failure.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QPlainTextEdit;

// The credits window: a top-level window of its own, owned by no other, that shows the credits text in
// its only control and is discarded when it closes.
class frmGreets : public QWidget {
    Q_OBJECT
public:
    explicit frmGreets(const QString& creditsText);

private:
    QPlainTextEdit* txtGreets;
};

// Shows the credits window with "Credits.txt" from programDirectory, read afresh, and makes it the
// active window. A window still open is only brought to the front. When the file cannot be read,
// gives what failed, and no window opens.
std::optional<platform::Failure> ShowCreditsWindow(QPointer<frmGreets>& window, const QString& programDirectory);
