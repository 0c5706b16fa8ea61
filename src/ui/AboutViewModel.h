#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

namespace quillet {

class ApplicationEnvironment;

// What the about window shows and does: the version line and the three contact buttons.
class AboutViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the about window's view model.")
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(QString thanks READ thanks CONSTANT)

public:
    explicit AboutViewModel(ApplicationEnvironment& environment, QObject* parent = nullptr);

    // "版本 " + version + " (" + build + ")".
    QString versionLine() const;
    QString thanks() const;

    static QUrl supportMailUrl();
    static QUrl featureSuggestionUrl();
    static QUrl homePageUrl();

    // "邮件联系": a new e-mail to the support address.
    Q_INVOKABLE void openSupportMail();
    // "功能建议"
    Q_INVOKABLE void openFeatureSuggestions();
    // "访问官网"
    Q_INVOKABLE void openHomePage();

private:
    ApplicationEnvironment& m_environment;
};

} // namespace quillet
