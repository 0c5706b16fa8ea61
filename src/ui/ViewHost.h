#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace quillet {

class ReportImageRenderer;

// A declarative view: its QML file and the objects handed to its required properties.
struct RootView {
    QUrl source;
    QVariantMap properties;
};

struct WindowSpec {
    QString title;
    // Size of the content, in points.
    QSize contentSize;
    // Stays above normal windows.
    bool floating = false;
    RootView rootView;
};

// A titled, closable window around a root view. Closing hides it; the object stays and
// shows the same view again.
class HostedWindow {
public:
    virtual ~HostedWindow() = default;

    // Brings the window to the front as the key window.
    virtual void showAndActivate() = 0;
    virtual void close() = 0;
    virtual bool isVisible() const = 0;
};

// A frameless panel shown under the tray item that closes when it loses the focus.
class Popover {
public:
    virtual ~Popover() = default;

    virtual bool isShown() const = 0;
    // Whether it closed a moment ago because it lost the focus: a click on the tray item
    // takes the focus first, and that click must not open it again.
    virtual bool wasJustDismissed() const = 0;
    // Shows the popover attached below anchor (screen coordinates); an empty anchor puts
    // it at the pointer.
    virtual void show(const QRect& anchor) = 0;
    virtual void close() = 0;
    // Makes the popover's window the key window.
    virtual void makeKey() = 0;
};

// Makes the windows and the popover of the program. The views themselves are loaded when
// they are first shown, so that nothing of them is in memory before. The classes here are
// plain interfaces, without Qt's meta-objects, because the views live in a library of their
// own that the program loads at run time.
class ViewHost {
public:
    virtual ~ViewHost() = default;

    virtual std::unique_ptr<HostedWindow> createWindow(const WindowSpec& spec) = 0;
    virtual std::unique_ptr<Popover> createPopover(const RootView& rootView) = 0;
    // Draws report pictures with the views' own layout.
    virtual std::unique_ptr<ReportImageRenderer> createReportImageRenderer() = 0;
    // observer runs after any window or popover of the host was shown or hidden, also
    // when the user or the window manager closed it.
    virtual void setVisibilityObserver(std::function<void()> observer) = 0;
};

} // namespace quillet
