#include "views/TitleFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace quillet {

TitleFont::TitleFont(QObject* parent)
    : QObject(parent)
    , m_family(familyFrom(QFontDatabase::families()))
{
}

QString TitleFont::familyFrom(const QStringList& installed)
{
    // Qt Quick's text does not follow QFont's substitutions, so the face is chosen here.
    static const QStringList preferred{kRounded, QStringLiteral("LXGW WenKai"),
                                       QStringLiteral("WenQuanYi Micro Hei")};
    for (const QString& family : preferred) {
        if (installed.contains(family)) {
            return family;
        }
    }
    return {};
}

} // namespace quillet
