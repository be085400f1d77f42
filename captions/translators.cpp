#include "captions/translators.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Where Qt's own translations (qtbase_<language>.qm) are: Debian's on Linux; the zip carries them beside
// the program on Windows, as it carries the plugins.
QString QtTranslationsFolder()
{
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
#else
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
}

bool IsProgramsOwnLanguage(const QLocale& locale)
{
    // The first language the user reads decides; a later one in the list is only a fallback.
    const QLocale first(locale.uiLanguages().value(0, locale.name()));
    return first.language() == QLocale::English || first.language() == QLocale::C
        || locale.language() == QLocale::C;
}

} // namespace

QList<QTranslator*> InstallTranslators(QCoreApplication& app, const QLocale& locale)
{
    QList<QTranslator*> installed;
    if (IsProgramsOwnLanguage(locale))
        return installed;
    const struct {
        QString name;
        QString folder;
    } catalogues[] = {
        {QStringLiteral("velmor-gui"), QStringLiteral(":/i18n")},
        {QStringLiteral("qtbase"), QtTranslationsFolder()},
    };
    for (const auto& catalogue : catalogues) {
        auto* translator = new QTranslator(&app);
        if (translator->load(locale, catalogue.name, QStringLiteral("_"), catalogue.folder)
            && QCoreApplication::installTranslator(translator))
            installed << translator;
        else
            delete translator;
    }
    return installed;
}
