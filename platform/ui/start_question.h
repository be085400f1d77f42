#pragma once

#include <QString>

class QWidget;

namespace platform {

// Asks whether to start once more, with the answer that starts nothing as the default (Enter, Escape).
bool AskToStartOnceMore(QWidget* parent, const QString& question);

} // namespace platform
