#pragma once

#include <QList>
#include <QLocale>

class QCoreApplication;
class QTranslator;

// Installs the program's own translation and Qt's for the language the locale puts first, as far as they
// exist; nothing for English or C, the program's own language. Answers what it installed, owned by app:
// deleting a translator takes it out again.
QList<QTranslator*> InstallTranslators(QCoreApplication& app, const QLocale& locale = QLocale::system());
