#pragma once

#include "model/AppUsage.h"
#include "ui/RowListModel.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <functional>

namespace quillet {

class AppUsageTracker;
class PreferencesStore;
class WebsiteRowModel;

// One row of the popover's work or slacking list: an application, or the browser row that
// holds the websites of its list.
class AppRowModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from the popover's lists.")
    Q_PROPERTY(QString bundleIdentifier READ bundleIdentifier CONSTANT)
    Q_PROPERTY(bool isWorkApp READ isWorkApp CONSTANT)
    Q_PROPERTY(bool isBrowser READ isBrowser CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString accessibleName READ accessibleName NOTIFY changed)
    Q_PROPERTY(quillet::RowListModel* websites READ websites CONSTANT)
    Q_PROPERTY(bool hasWebsites READ hasWebsites NOTIFY changed)
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY changed)
    Q_PROPERTY(bool showAllWebsites READ showAllWebsites WRITE setShowAllWebsites NOTIFY changed)
    Q_PROPERTY(bool hasWebsiteToggle READ hasWebsiteToggle NOTIFY changed)
    Q_PROPERTY(QString websiteToggleText READ websiteToggleText NOTIFY changed)
    Q_PROPERTY(bool isWebTracking READ isWebTracking NOTIFY changed)

public:
    // Rows of a list show this many until the list is expanded.
    static constexpr int kCollapsedRows = 5;

    // What a row asks of the popover: a refresh after a website moved, and the start of
    // website tracking.
    struct Popover {
        std::function<void()> onRefreshNeeded;
        std::function<void()> startWebTracking;
    };

    AppRowModel(AppUsageTracker& tracker, PreferencesStore& store, Popover popover,
                QString bundleIdentifier, bool isWorkApp, QObject* parent = nullptr);
    ~AppRowModel() override;

    // An application row's record, with its duration as the row shows it.
    void setUsage(const AppUsage& usage);
    // A browser row's record, its duration text and its websites, longest first.
    void setBrowserUsage(const AppUsage& usage, const QString& durationText,
                         const QList<AppUsage>& websites, bool isWebTracking);

    const AppUsage& usage() const { return m_usage; }
    QString bundleIdentifier() const { return m_bundleIdentifier; }
    bool isWorkApp() const { return m_isWorkApp; }
    bool isBrowser() const;
    QString name() const;
    QString durationText() const { return m_durationText; }
    QString accessibleName() const { return name() + QStringLiteral(", ") + m_durationText; }
    RowListModel* websites() { return &m_websiteRows; }
    bool hasWebsites() const { return !m_websites.isEmpty(); }
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    bool showAllWebsites() const { return m_showAllWebsites; }
    void setShowAllWebsites(bool showAll);
    bool hasWebsiteToggle() const { return m_websites.size() > kCollapsedRows; }
    QString websiteToggleText() const;
    bool isWebTracking() const { return m_isWebTracking; }

    // Work row: the application is no longer a work application.
    Q_INVOKABLE void removeFromWork();
    // Slacking row: the application becomes a work application.
    Q_INVOKABLE void markAsWork();
    // Slacking row: the application's time no longer counts.
    Q_INVOKABLE void ignore();
    // Browser row without websites: "开始追踪".
    Q_INVOKABLE void startWebTracking();

Q_SIGNALS:
    void changed();

private:
    void showWebsites();

    AppUsageTracker& m_tracker;
    PreferencesStore& m_store;
    Popover m_popover;
    QString m_bundleIdentifier;
    bool m_isWorkApp;
    AppUsage m_usage;
    QString m_durationText;
    bool m_isExpanded = false;
    bool m_showAllWebsites = false;
    bool m_isWebTracking = false;
    QList<AppUsage> m_websites;
    // Kept by the website's identifier, so that a row stays the same object between redraws.
    QHash<QString, WebsiteRowModel*> m_websiteRowCache;
    RowListModel m_websiteRows;
};

} // namespace quillet
