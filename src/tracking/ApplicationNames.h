#pragma once

#include <QHash>
#include <QString>

namespace quillet {

class ApplicationEnvironment;

// The display name of an application: the installed application's name (localized
// first), else the last dot-separated piece of the identifier, else the identifier itself;
// "Unknown App" for the empty identifier.
QString appName(const QString& bundleIdentifier, const ApplicationEnvironment& environment);

// appName() with every answer remembered for the rest of the run, so that naming an
// application again never reads its description from disk.
class ApplicationNames {
public:
    explicit ApplicationNames(const ApplicationEnvironment& environment);

    QString appName(const QString& bundleIdentifier);

private:
    const ApplicationEnvironment& m_environment;
    QHash<QString, QString> m_names;
};

} // namespace quillet
