#pragma once

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

namespace quillet {

class ApplicationEnvironment;

// The hint that the popover and onboarding show while the desktop keeps the program from
// seeing the application in front (GNOME Shell without Quillet's extension): what is
// missing, and the command that fixes it. It follows the environment as the state
// changes, e.g. when the user enables the extension.
class ForegroundAccessHint : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The popover's and first-run setup's view models hold the hint.")
    Q_PROPERTY(bool isShown READ isShown NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString command READ command NOTIFY changed)

public:
    explicit ForegroundAccessHint(const ApplicationEnvironment& environment,
                                  QObject* parent = nullptr);

    bool isShown() const;
    // Empty while nothing is missing.
    QString text() const;
    // What to run in a terminal; empty when there is nothing to run.
    QString command() const;

Q_SIGNALS:
    void changed();

private:
    const ApplicationEnvironment& m_environment;
};

} // namespace quillet
