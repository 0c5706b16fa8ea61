#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace quillet {

class PreferencesStore;

// The user's choice of the tray icon's colour, for panels that no desktop signal
// describes: follow the panel, always a light icon (for dark panels) or always a dark one
// (for light panels). Stored under "trayIconStyle" as "auto", "light" or "dark"; anything
// else reads as automatic. The settings view binds style, title and choices.
class TrayIconSetting : public QObject {
    Q_OBJECT
    Q_PROPERTY(Style style READ style WRITE setStyle NOTIFY styleChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList choices READ choices CONSTANT)

public:
    enum class Style { automatic, light, dark };
    Q_ENUM(Style)

    explicit TrayIconSetting(PreferencesStore& store, QObject* parent = nullptr);

    Style style() const { return m_style; }
    void setStyle(Style style);

    // "托盘图标"
    static QString title();
    // The texts of the styles, in the order of Style: "自动", "浅色", "深色".
    static QStringList choices();

Q_SIGNALS:
    void styleChanged();

private:
    PreferencesStore& m_store;
    Style m_style;
};

} // namespace quillet
