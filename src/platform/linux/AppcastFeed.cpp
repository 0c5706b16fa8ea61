/*
 * Reads an RSS appcast into release items and picks the newest release above a given version.
 * parse walks rss, then channel, then item with one QXmlStreamReader. For each item, readItem
 * gathers the raw texts into a RawItem, and finished applies the fallbacks and drops items without
 * a version. compareVersions orders dotted versions by the leading digits of each segment, and
 * newestNewerItem uses it to filter and pick the maximum.
 */
#include "platform/linux/AppcastFeed.h"

#include <QStringView>
#include <QXmlStreamReader>

namespace quillet::appcast {
namespace {

// An item as read, before its fallbacks are applied.
struct RawItem {
    QString title;
    QString link;
    QString version;
    QString shortVersion;
    // Filled from attributes of the item's enclosure; used only when the matching element text is
    // empty.
    QString enclosureVersion;
    QString enclosureShortVersion;
};

QUrl browsableUrl(const QString& text)
{
    // StrictMode treats text with characters outside the URL grammar as invalid; trimming first
    // keeps surrounding whitespace from failing that check.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The link is handed to the desktop's URL handler, so nothing but web pages.
    if (url.isValid() && !url.host().isEmpty() && (scheme == u"https" || scheme == u"http")) {
        return url;
    }
    // An empty QUrl is invalid, which the updater reads as no page to offer.
    return {};
}

std::optional<AppcastItem> finished(const RawItem& raw)
{
    // The item's own element wins over the enclosure attribute. Emptiness is tested before
    // trimming, so a whitespace-only version element hides the enclosure value and the item is
    // dropped.
    const QString version = (raw.version.isEmpty() ? raw.enclosureVersion : raw.version).trimmed();
    if (version.isEmpty()) {
        return std::nullopt;
    }
    QString display =
        (raw.shortVersion.isEmpty() ? raw.enclosureShortVersion : raw.shortVersion).trimmed();
    if (display.isEmpty()) {
        display = version;
    }
    return AppcastItem{raw.title.trimmed(), version, display, browsableUrl(raw.link)};
}

void readItem(QXmlStreamReader& reader, RawItem& raw)
{
    const QString extensions = QString::fromLatin1(kNamespace);
    // Returns false at the item's end tag, leaving the reader there for parse's loop; each branch
    // must consume its whole element so the next call sees a sibling.
    while (reader.readNextStartElement()) {
        const QStringView name = reader.name();
        const QStringView ns = reader.namespaceUri();
        if (ns.isEmpty() && name == u"title") {
            // IncludeChildElements keeps the text inside nested markup instead of stopping with an
            // error.
            raw.title = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (ns.isEmpty() && name == u"link") {
            raw.link = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (ns == extensions && name == u"version") {
            raw.version = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (ns == extensions && name == u"shortVersionString") {
            raw.shortVersion = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (ns.isEmpty() && name == u"enclosure") {
            // A later enclosure overwrites both values, with empty text where it lacks the
            // attribute.
            const QXmlStreamAttributes attributes = reader.attributes();
            raw.enclosureVersion =
                attributes.value(extensions, QStringLiteral("version")).toString();
            raw.enclosureShortVersion =
                attributes.value(extensions, QStringLiteral("shortVersionString")).toString();
            reader.skipCurrentElement();
        } else {
            reader.skipCurrentElement();
        }
    }
}

// Digits of a segment's leading number without leading zeros ("" for zero).
QStringView leadingNumber(QStringView segment)
{
    qsizetype end = 0;
    // The < 128 test keeps only ASCII 0-9, since isDigit alone accepts other scripts' digits.
    while (end < segment.size() && segment[end].isDigit() && segment[end].unicode() < 128) {
        ++end;
    }
    QStringView digits = segment.first(end);
    // Stripping zeros makes "007" equal "7" and lets digit count order numbers; "0" and "" both
    // end empty, read as zero.
    while (!digits.isEmpty() && digits.front() == u'0') {
        digits = digits.sliced(1);
    }
    return digits;
}

} // namespace

std::variant<QList<AppcastItem>, QString> parse(const QByteArray& feed)
{
    QXmlStreamReader reader(feed);
    if (!reader.readNextStartElement()) {
        return reader.hasError() ? reader.errorString() : QStringLiteral("更新源是空的");
    }
    if (reader.name() != u"rss") {
        return QStringLiteral("更新源不是 RSS");
    }
    QList<AppcastItem> items;
    // Other children of the root are skipped; the items of several channels are all collected in
    // order.
    while (reader.readNextStartElement()) {
        if (reader.name() != u"channel") {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() != u"item" || !reader.namespaceUri().isEmpty()) {
                reader.skipCurrentElement();
                continue;
            }
            RawItem raw;
            readItem(reader, raw);
            if (const std::optional<AppcastItem> item = finished(raw)) {
                items.append(*item);
            }
        }
    }
    // Reading on to the end catches damage after the last item as well.
    while (!reader.atEnd()) {
        reader.readNext();
    }
    // An error anywhere discards every item already read, so a truncated feed yields the error
    // text rather than a partial list.
    if (reader.hasError()) {
        return reader.errorString();
    }
    return items;
}

int compareVersions(const QString& left, const QString& right)
{
    const QList<QStringView> a = QStringView(left).split(u'.');
    const QList<QStringView> b = QStringView(right).split(u'.');
    // Runs to the longer list's length, with missing segments empty, meaning zero. "1.2" against
    // "1.2.0" gives 0; "1.10" against "1.9" gives 1, from digit counts 2 against 1.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QStringView x = i < a.size() ? leadingNumber(a[i]) : QStringView();
        const QStringView y = i < b.size() ? leadingNumber(b[i]) : QStringView();
        // Compared as digit strings, so numbers of any length neither overflow nor wrap.
        if (x.size() != y.size()) {
            return x.size() < y.size() ? -1 : 1;
        }
        if (const int order = x.compare(y); order != 0) {
            return order < 0 ? -1 : 1;
        }
    }
    return 0;
}

std::optional<AppcastItem> newestNewerItem(const QList<AppcastItem>& items,
                                           const QString& currentVersion)
{
    std::optional<AppcastItem> newest;
    for (const AppcastItem& item : items) {
        if (compareVersions(item.versionString, currentVersion) <= 0) {
            continue;
        }
        // The strict > keeps the earliest item in feed order among equal versions.
        if (!newest || compareVersions(item.versionString, newest->versionString) > 0) {
            newest = item;
        }
    }
    return newest;
}

} // namespace quillet::appcast
