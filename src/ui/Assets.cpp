/*
 * Finds a shipped picture by name under the resources' images folder, trying SVG before PNG, and
 * returns it as a qrc URL.
 */
#include "ui/Assets.h"

#include <QFile>

namespace quillet {

QUrl Assets::image(const QString& name)
{
    for (const char* suffix : {".svg", ".png"}) {
        const QString path = QStringLiteral(":/images/") + name + QLatin1String(suffix);
        if (QFile::exists(path)) {
            return QUrl(QStringLiteral("qrc") + path);
        }
    }
    return {};
}

} // namespace quillet
