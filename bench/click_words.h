#pragma once

#include <QString>
#include <QStringList>

#include <variant>

// The bench's own folder, where the stand-in lies, or why there is none.
std::variant<QString, QString> BenchDirectory();

// The words a click on "3 GB Image" with option T ticked starts on imagePath, as the program's own builder
// gives them, or why it gives none.
std::variant<QStringList, QString> ClickWords(const QString& programDirectory, const QString& imagePath);
