#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace quillet {

// What Quillet reads of one XDG desktop entry (the [Desktop Entry] group of a .desktop
// file): how the application is named, which WM_CLASS its windows carry and its icon.
struct DesktopEntry {
    QString id;
    QString path;
    QString type;
    QString name;
    // Name[<locale>] values by their locale text, e.g. "zh_CN" or "sr@latin".
    QHash<QString, QString> localizedNames;
    QString startupWmClass;
    QString icon;
    bool hidden = false;

    // Reads the [Desktop Entry] group; nothing when the content has none.
    static std::optional<DesktopEntry> parse(QByteArrayView content);

    // Name[<locale>] for the best match of a POSIX locale text such as
    // "zh_CN.UTF-8"; empty when no localized name matches.
    QString localizedName(const QString& locale) const;

    // The keys a locale text matches, most specific first: lang_COUNTRY@MODIFIER,
    // lang_COUNTRY, lang@MODIFIER, lang. The encoding part is ignored; "C" and
    // "POSIX" match nothing.
    static QStringList localeKeys(const QString& locale);
};

} // namespace quillet
