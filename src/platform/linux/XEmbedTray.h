#pragma once

#include <QByteArray>
#include <QColor>
#include <QObject>

#include <memory>
#include <optional>

class QSocketNotifier;

namespace quillet {

class XcbConnection;

// The foreground colour in a _NET_SYSTEM_TRAY_COLORS property (CARDINAL[12]: foreground,
// error, warning and success as 16-bit red, green, blue); nothing when it holds less.
std::optional<QColor> trayForegroundColor(const QByteArray& property);

// The XEmbed system tray of the screen: the owner of the _NET_SYSTEM_TRAY_S<n> selection
// and the colours it asks icons to use. Ownership is followed through XFixes selection
// events and the colours through property notifications, on a connection of its own.
class XEmbedTray : public QObject {
    Q_OBJECT

public:
    // displayName: $DISPLAY when empty. Without a display there is never a tray.
    explicit XEmbedTray(const QByteArray& displayName = {}, QObject* parent = nullptr);
    ~XEmbedTray() override;

    // The tray's manager window; 0 while there is no tray.
    quint32 window() const { return m_window; }
    // The icons' foreground colour the tray advertises, if it does.
    std::optional<QColor> foregroundColor() const { return m_foreground; }

Q_SIGNALS:
    // Another window owns the tray selection now, or none does.
    void windowChanged(quint32 window);
    void foregroundColorChanged();

private:
    void readEvents();
    void readOwner(bool previousOwnerGone = false);
    void readColors();

    std::unique_ptr<XcbConnection> m_connection;
    std::unique_ptr<QSocketNotifier> m_notifier;
    quint32 m_selection = 0;
    quint32 m_colorsAtom = 0;
    quint8 m_xfixesEventBase = 0;
    quint32 m_window = 0;
    std::optional<QColor> m_foreground;
};

} // namespace quillet
