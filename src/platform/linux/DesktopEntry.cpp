/*
 * Parses the main group of a desktop entry line by line and resolves localized names from a POSIX
 * locale. Parsing skips blanks, comments and every group but the first [Desktop Entry]. Each line
 * is split into a key, an optional [locale] and an unescaped value, and the first value of each
 * known key is kept. localizedName walks the keys that localeKeys derives, most specific first.
 */
#include "platform/linux/DesktopEntry.h"

namespace quillet {
namespace {

const QLatin1String kMainGroup("[Desktop Entry]");

// Undoes the escapes that string values may hold: \s \n \t \r and \\.
QString unescaped(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash as the last character has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            result.append(c);
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's':
            result.append(QLatin1Char(' '));
            break;
        case 'n':
            result.append(QLatin1Char('\n'));
            break;
        case 't':
            result.append(QLatin1Char('\t'));
            break;
        case 'r':
            result.append(QLatin1Char('\r'));
            break;
        case '\\':
            result.append(QLatin1Char('\\'));
            break;
        // An unknown escape keeps both characters: backslash-q stays backslash-q rather than being
        // dropped.
        default:
            result.append(c);
            result.append(next);
        }
    }
    return result;
}

struct KeyValue {
    QString key;
    QString locale;
    QString value;
};

// Splits at the first '='; a line that starts with '=' or has none is no pair. A '[' in the key
// must not be its first character and the key must end in ']', otherwise the whole line is
// rejected.
std::optional<KeyValue> keyValue(const QString& line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0) {
        return std::nullopt;
    }
    KeyValue entry;
    entry.key = line.left(equals).trimmed();
    entry.value = unescaped(line.mid(equals + 1).trimmed());
    const qsizetype open = entry.key.indexOf(QLatin1Char('['));
    if (open >= 0) {
        if (!entry.key.endsWith(QLatin1Char(']')) || open == 0) {
            return std::nullopt;
        }
        // Takes what lies between the '[' and the final ']': for Name[de], open is 4 and the size
        // is 8, so mid(5, 2) gives de.
        entry.locale = entry.key.mid(open + 1, entry.key.size() - open - 2);
        entry.key.truncate(open);
    }
    return entry;
}

// Keeps only the first value of a key, so the same key repeated later in the group is ignored.
void setOnce(QString& field, bool& seen, const QString& value)
{
    if (!seen) {
        field = value;
        seen = true;
    }
}

} // namespace

std::optional<DesktopEntry> DesktopEntry::parse(QByteArrayView content)
{
    DesktopEntry entry;
    bool inMainGroup = false;
    bool foundMainGroup = false;
    bool seenType = false, seenName = false, seenWmClass = false, seenIcon = false,
         seenHidden = false;
    // Splitting on '\n' leaves the trailing '\r' of CRLF files, which trimmed() removes below.
    const QStringList lines = QString::fromUtf8(content).split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (line.startsWith(QLatin1Char('['))) {
            // Only the first occurrence of the main group counts; later groups are actions.
            inMainGroup = !foundMainGroup && line == kMainGroup;
            // foundMainGroup stays true once set, so a second [Desktop Entry] header does not
            // reopen the group.
            foundMainGroup = foundMainGroup || inMainGroup;
            continue;
        }
        if (!inMainGroup) {
            continue;
        }
        const std::optional<KeyValue> pair = keyValue(line);
        if (!pair) {
            continue;
        }
        // Of the localized keys only Name[...] is kept, and the first value for each locale wins,
        // just as with setOnce.
        if (!pair->locale.isEmpty()) {
            if (pair->key == QLatin1String("Name") &&
                !entry.localizedNames.contains(pair->locale)) {
                entry.localizedNames.insert(pair->locale, pair->value);
            }
            continue;
        }
        if (pair->key == QLatin1String("Type")) {
            setOnce(entry.type, seenType, pair->value);
        } else if (pair->key == QLatin1String("Name")) {
            setOnce(entry.name, seenName, pair->value);
        } else if (pair->key == QLatin1String("StartupWMClass")) {
            setOnce(entry.startupWmClass, seenWmClass, pair->value);
        } else if (pair->key == QLatin1String("Icon")) {
            setOnce(entry.icon, seenIcon, pair->value);
        } else if (pair->key == QLatin1String("Hidden") && !seenHidden) {
            entry.hidden = pair->value == QLatin1String("true");
            seenHidden = true;
        }
    }
    // A bare header still counts: content with [Desktop Entry] and no keys gives an entry with
    // empty fields.
    if (!foundMainGroup) {
        return std::nullopt;
    }
    return entry;
}

QString DesktopEntry::localizedName(const QString& locale) const
{
    // Returns the first non-empty match; an empty Name[locale] value is skipped in favour of a
    // less specific key.
    for (const QString& key : localeKeys(locale)) {
        const auto found = localizedNames.constFind(key);
        if (found != localizedNames.constEnd() && !found->isEmpty()) {
            return *found;
        }
    }
    return {};
}

QStringList DesktopEntry::localeKeys(const QString& locale)
{
    // Cuts the text from the right: the modifier after '@', then the encoding after '.', then the
    // country after '_'. For sr_RS.UTF-8@latin this gives language sr, country RS and modifier
    // latin, and the keys sr_RS@latin, sr_RS, sr@latin and sr.
    QString rest = locale.trimmed();
    QString modifier;
    if (const qsizetype at = rest.indexOf(QLatin1Char('@')); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    if (const qsizetype dot = rest.indexOf(QLatin1Char('.')); dot >= 0) {
        rest.truncate(dot);
    }
    QString country;
    if (const qsizetype underscore = rest.indexOf(QLatin1Char('_')); underscore >= 0) {
        country = rest.mid(underscore + 1);
        rest.truncate(underscore);
    }
    const QString& language = rest;
    if (language.isEmpty() || language == QLatin1String("C") ||
        language == QLatin1String("POSIX")) {
        return {};
    }
    QStringList keys;
    if (!country.isEmpty() && !modifier.isEmpty()) {
        keys << language + QLatin1Char('_') + country + QLatin1Char('@') + modifier;
    }
    if (!country.isEmpty()) {
        keys << language + QLatin1Char('_') + country;
    }
    if (!modifier.isEmpty()) {
        keys << language + QLatin1Char('@') + modifier;
    }
    keys << language;
    return keys;
}

} // namespace quillet
