#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace quillet {

class AppUsageTracker;

// An application in one of the settings sheets: the work-application chooser, where a
// click ticks or unticks it, and the ignored applications, where it can be restored.
class ListedAppRow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Rows come from a settings sheet.")
    Q_PROPERTY(QString bundleIdentifier READ bundleIdentifier CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool isWork READ isWork NOTIFY isWorkChanged)

public:
    ListedAppRow(AppUsageTracker& tracker, QString bundleIdentifier, QString name,
                 QObject* parent = nullptr);

    QString bundleIdentifier() const { return m_bundleIdentifier; }
    QString name() const { return m_name; }
    bool isWork() const;

    // Chooser: a work application stops being one, any other becomes one.
    Q_INVOKABLE void toggleWork();
    // Ignored sheet: the application's time counts again.
    Q_INVOKABLE void restore();

Q_SIGNALS:
    void isWorkChanged();

private:
    AppUsageTracker& m_tracker;
    QString m_bundleIdentifier;
    QString m_name;
};

} // namespace quillet
