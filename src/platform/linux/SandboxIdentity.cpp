/*
 * Finds the sandbox application ID of a process from its /proc entries. The path form reads the
 * process's cgroup file and the .flatpak-info in its root, then passes both texts to the text
 * form. The text form prefers the name in the [Application] section of .flatpak-info. Failing
 * that, it looks through the cgroup lines for a Flatpak scope unit, and then for a Snap unit. A
 * file that cannot be read counts as empty text.
 */
#include "platform/linux/SandboxIdentity.h"

#include <QFile>

#include <algorithm>

namespace quillet {
namespace {

QString readText(const QString& path)
{
    QFile file(path);
    // Reads at most 64 KiB; a file that cannot be opened gives an empty string.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(64 * 1024)) : QString();
}

QString flatpakName(const QString& flatpakInfo)
{
    bool inApplication = false;
    for (const QString& raw : flatpakInfo.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Each section header resets the flag, so a name= line outside [Application] is
            // ignored.
            inApplication = line == QLatin1String("[Application]");
        } else if (inApplication && line.startsWith(QLatin1String("name="))) {
            // For example, "name=org.example.App" yields "org.example.App".
            return line.mid(5).trimmed();
        }
    }
    return {};
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isLowerOrDigitOrDash(QChar c)
{
    return (c >= u'a' && c <= u'z') || isDigit(c) || c == u'-';
}

bool isLetterOrDigitOrDash(QChar c)
{
    return isLowerOrDigitOrDash(c) || (c >= u'A' && c <= u'Z');
}

bool isFlatpakIdCharacter(QChar c)
{
    return isLetterOrDigitOrDash(c) || c == u'_' || c == u'.';
}

bool isHexDigitOrDash(QChar c)
{
    return isDigit(c) || (c >= u'a' && c <= u'f') || c == u'-';
}

// Whether text is not empty and every character passes.
template <typename Predicate> bool consistsOf(QStringView text, Predicate passes)
{
    // Empty text fails, so an empty ID, number or name part is rejected.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), passes);
}

// The last part of the path on one line of a cgroup file, without the white space after it:
// the unit the process runs in.
QStringView unitOf(QStringView line)
{
    const auto isSpace = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
    };
    // This also drops a carriage return left by CRLF line ends.
    while (!line.isEmpty() && isSpace(line.back())) {
        line.chop(1);
    }
    const qsizetype slash = line.lastIndexOf(u'/');
    // For example, "0::/user.slice/app-flatpak-org.example.App-1234.scope" gives
    // "app-flatpak-org.example.App-1234.scope"; a line with no slash has no unit.
    return slash < 0 ? QStringView() : line.mid(slash + 1);
}

// "app-flatpak-<ID>-<n>.scope" runs the Flatpak application <ID>.
QString flatpakUnitId(QStringView unit)
{
    const QStringView prefix = u"app-flatpak-";
    const QStringView suffix = u".scope";
    if (!unit.startsWith(prefix) || !unit.endsWith(suffix)) {
        return {};
    }
    const QStringView idAndNumber = unit.sliced(prefix.size()).chopped(suffix.size());
    const qsizetype dash = idAndNumber.lastIndexOf(u'-');
    // Only the last dash splits off the number, so an ID with dashes keeps them:
    // "org.example.App-1234" gives "org.example.App".
    if (dash < 0 || !consistsOf(idAndNumber.sliced(dash + 1), isDigit)) {
        return {};
    }
    const QStringView id = idAndNumber.first(dash);
    return consistsOf(id, isFlatpakIdCharacter) ? id.toString() : QString();
}

// "snap.<snap>.<app>", then an optional "-<uuid>" of 36 characters and an optional
// ".scope" or ".service", runs the entry "<snap>_<app>".
QString snapUnitId(QStringView unit)
{
    const QStringView prefix = u"snap.";
    if (!unit.startsWith(prefix)) {
        return {};
    }
    QStringView names = unit.sliced(prefix.size());
    // Without a dot left, the would-be suffix is the app's name ("snap.code.scope").
    for (const QStringView suffix : {QStringView(u".scope"), QStringView(u".service")}) {
        // "snap.firefox.firefox.scope" becomes "firefox.firefox". For "code.scope", what is left
        // without the suffix has no dot, so the suffix is kept.
        if (names.endsWith(suffix) && names.chopped(suffix.size()).contains(u'.')) {
            names.chop(suffix.size());
            break;
        }
    }
    // The first dot splits the snap from the app, so an app part holding a further dot fails the
    // character check below.
    const qsizetype dot = names.indexOf(u'.');
    if (dot < 0) {
        return {};
    }
    const QStringView snap = names.first(dot);
    QStringView app = names.sliced(dot + 1);
    if (!consistsOf(snap, isLowerOrDigitOrDash) || !consistsOf(app, isLetterOrDigitOrDash)) {
        return {};
    }
    constexpr qsizetype kUuidPart = 1 + 36;
    // For example, "firefox-" followed by 36 hex-or-dash characters has a dash 37 from the end, so
    // the tail is cut and "firefox" remains.
    if (app.size() > kUuidPart && app.at(app.size() - kUuidPart) == u'-' &&
        consistsOf(app.last(kUuidPart - 1), isHexDigitOrDash)) {
        app.chop(kUuidPart);
    }
    return snap.toString() + QLatin1Char('_') + app.toString();
}

} // namespace

QString sandboxApplicationId(const QString& cgroup, const QString& flatpakInfo)
{
    if (const QString name = flatpakName(flatpakInfo); !name.isEmpty()) {
        return name;
    }
    const QList<QStringView> lines = QStringView(cgroup).split(u'\n');
    // Every line is tried for a Flatpak unit before any line is tried for a Snap unit, so a
    // Flatpak unit wins whatever the line order.
    for (const auto unitId : {flatpakUnitId, snapUnitId}) {
        for (const QStringView line : lines) {
            if (const QString id = unitId(unitOf(line)); !id.isEmpty()) {
                return id;
            }
        }
    }
    return {};
}

QString sandboxApplicationId(const QString& procRoot, qint64 processId)
{
    // For example, procRoot "/proc" and process 42 read "/proc/42/cgroup" and
    // "/proc/42/root/.flatpak-info".
    const QString process = procRoot + QLatin1Char('/') + QString::number(processId);
    return sandboxApplicationId(readText(process + QStringLiteral("/cgroup")),
                                readText(process + QStringLiteral("/root/.flatpak-info")));
}

} // namespace quillet
