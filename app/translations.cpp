// SPDX-License-Identifier: GPL-3.0-or-later
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kivora {

bool installQtTranslations(QCoreApplication &app)
{
    // The default locale stays Japanese even when the load below fails, so QLocale formatting
    // follows Japan either way.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto *qt = new QTranslator(&app);
    if (!qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Parented to app, a failed translator would otherwise linger until exit.
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    return true;
}

} // namespace kivora
