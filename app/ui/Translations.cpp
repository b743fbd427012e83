/*
 * Installs Qt's own French texts, from the toolkit's translations folder, on the application.
 */
#include "ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ui {

bool loadFrenchTranslations(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    // Tries qtbase_fr_FR, then qtbase_fr, following QTranslator's locale lookup.
    if (!translator->load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace ui
