/*
 * Picks the first listed path found among the compiled-in resources, so list order is preference.
 */
#include "app/module_files.h"

#include <QFile>

QUrl ModuleFiles::firstExisting(const QStringList &paths) {
    for (const QString &path : paths) {
        if (QFile::exists(QStringLiteral(":/qt/qml/Veltora/") + path))
            return QUrl(QStringLiteral("qrc:/qt/qml/Veltora/") + path);
    }
    return {};
}
