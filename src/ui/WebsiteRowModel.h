#pragma once

#include "model/AppUsage.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <functional>

namespace quillet {

class PreferencesStore;

// One website inside a browser row. Its actions write the two website lists themselves,
// then ask the popover to refresh and log what they did.
class WebsiteRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Website rows come from a browser row.")
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    Q_PROPERTY(bool isWorkWebsite READ isWorkWebsite CONSTANT)

public:
    WebsiteRowModel(PreferencesStore& store, std::function<void()> onRefreshNeeded,
                    bool isWorkWebsite, QObject* parent = nullptr);

    const AppUsage& usage() const { return m_usage; }
    void setUsage(const AppUsage& usage);

    // The domain, or the record's name when it has none.
    QString label() const;
    QString durationText() const { return m_usage.formattedDuration(); }
    QString accessibleName() const { return label() + QStringLiteral(", ") + durationText(); }
    bool isWorkWebsite() const { return m_isWorkWebsite; }

    // Work row: the domain leaves the work websites (it is not ignored).
    Q_INVOKABLE void removeFromWork();
    // Slacking row: the domain becomes a work website and is no longer ignored.
    Q_INVOKABLE void markAsWork();
    // Slacking row: the domain is ignored and no work website.
    Q_INVOKABLE void ignore();

Q_SIGNALS:
    void changed();

private:
    // Rewrites the lists through change, refreshes and logs "✅ <domain><logSuffix>"; a
    // record without a domain changes nothing.
    void changeLists(bool storeIgnored,
                     const std::function<void(QSet<QString>& work, QSet<QString>& ignored,
                                              const QString& domain)>& change,
                     const char* logSuffix);

    PreferencesStore& m_store;
    std::function<void()> m_onRefreshNeeded;
    bool m_isWorkWebsite;
    AppUsage m_usage;
};

} // namespace quillet
