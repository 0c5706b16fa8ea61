/*
 * Keeps the tray icon's style, read from the preferences store at construction and written back
 * with each change. It supplies the translated title and three choice labels for the settings
 * view.
 */
#include "ui/TrayIconSetting.h"

#include "platform/PreferencesStore.h"
#include "storage/StoreKeys.h"

#include <QCoreApplication>

namespace quillet {
namespace {

// Index i names the style whose enumerator has value i; storedStyle and setStyle both rely on this
// order.
constexpr const char* kStoredNames[] = {"auto", "light", "dark"};

TrayIconSetting::Style storedStyle(const PreferencesStore& store)
{
    const QString stored = store.stringValue(QString(keys::kTrayIconStyle)).value_or(QString());
    for (int i = 0; i < 3; ++i) {
        if (stored == QLatin1String(kStoredNames[i])) {
            return static_cast<TrayIconSetting::Style>(i);
        }
    }
    // A missing or unknown stored name falls back to automatic.
    return TrayIconSetting::Style::automatic;
}

} // namespace

TrayIconSetting::TrayIconSetting(PreferencesStore& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_style(storedStyle(store))
{
}

void TrayIconSetting::setStyle(Style style)
{
    // Stores and emits on every call, also when the style is the same.
    m_style = style;
    m_store.setString(QString(keys::kTrayIconStyle),
                      QString::fromLatin1(kStoredNames[static_cast<int>(style)]));
    Q_EMIT styleChanged();
}

QString TrayIconSetting::title()
{
    return QCoreApplication::translate("TrayIconSetting", "托盘图标");
}

QStringList TrayIconSetting::choices()
{
    return {QCoreApplication::translate("TrayIconSetting", "自动"),
            QCoreApplication::translate("TrayIconSetting", "浅色"),
            QCoreApplication::translate("TrayIconSetting", "深色")};
}

} // namespace quillet
