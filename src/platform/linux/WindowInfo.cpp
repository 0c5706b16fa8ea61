#include "platform/linux/WindowInfo.h"

#include <QStringDecoder>

namespace quillet {

WmClass parseWmClass(const QByteArray& property)
{
    const qsizetype end = property.indexOf('\0');
    if (end < 0) {
        return {decodeWindowText(property), {}};
    }
    QByteArray className = property.mid(end + 1);
    if (const qsizetype classEnd = className.indexOf('\0'); classEnd >= 0) {
        className.truncate(classEnd);
    }
    return {decodeWindowText(property.left(end)), decodeWindowText(className)};
}

QString decodeWindowText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        text = QString::fromLatin1(bytes);
    }
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text.trimmed();
}

bool offersTaskbarPresence(const WindowInfo& window)
{
    return window.exists && window.kind == WindowKind::Normal && !window.skipTaskbar;
}

} // namespace quillet
