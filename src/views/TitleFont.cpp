#include "views/TitleFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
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

QString TitleFont::smallFamily() const
{
    // Named rather than left empty: an empty family is matched as a face of its own.
    return m_family == kRounded ? m_family : QGuiApplication::font().family();
}

} // namespace quillet
