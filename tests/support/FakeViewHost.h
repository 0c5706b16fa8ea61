/*
 * Test double for ViewHost whose windows and popovers only record what they are asked: visibility
 * flags, activation and key-request counts, anchor rectangles. Each window or popover reports
 * every show and close to its host, which forwards the report to the single observer that was
 * registered. The host also lists everything it created, in order, and hands out renderers that
 * draw blank images.
 */
#pragma once

#include "ui/ReportImageRenderer.h"
#include "ui/ViewHost.h"

#include <QList>

#include <functional>

namespace quillet::testing {

// Windows and popovers that only remember what was asked of them.
class FakeViewHost final : public ViewHost {
public:
    class Window final : public HostedWindow {
    public:
        Window(FakeViewHost& host, WindowSpec spec)
            : spec(std::move(spec))
            , m_host(host)
        {
        }
        void showAndActivate() override
        {
            visible = true;
            ++activations;
            m_host.visibilityChanged();
        }
        void close() override
        {
            visible = false;
            m_host.visibilityChanged();
        }
        bool isVisible() const override { return visible; }

        WindowSpec spec;
        bool visible = false;
        // Counts every showAndActivate call, including calls on an already visible window.
        int activations = 0;

    private:
        FakeViewHost& m_host;
    };

    class FakePopover final : public Popover {
    public:
        FakePopover(FakeViewHost& host, RootView rootView)
            : rootView(std::move(rootView))
            , m_host(host)
        {
        }
        bool isShown() const override { return shown; }
        bool wasJustDismissed() const override { return justDismissed; }
        void show(const QRect& anchorRect) override
        {
            shown = true;
            anchor = anchorRect;
            m_host.visibilityChanged();
        }
        void close() override
        {
            shown = false;
            m_host.visibilityChanged();
        }
        void makeKey() override { ++keyRequests; }

        RootView rootView;
        bool shown = false;
        // Nothing in the fake sets this; it stays false unless a test assigns it.
        bool justDismissed = false;
        QRect anchor;
        // Counts makeKey calls; nothing else changes.
        int keyRequests = 0;

    private:
        FakeViewHost& m_host;
    };

    std::unique_ptr<HostedWindow> createWindow(const WindowSpec& spec) override
    {
        // The list keeps a raw pointer while ownership goes to the caller, so an entry stays valid
        // only as long as the caller keeps that window.
        auto window = std::make_unique<Window>(*this, spec);
        windows.append(window.get());
        return window;
    }
    std::unique_ptr<Popover> createPopover(const RootView& rootView) override
    {
        auto popover = std::make_unique<FakePopover>(*this, rootView);
        popovers.append(popover.get());
        return popover;
    }

    // Draws every picture as a blank image of the picture's pixel size.
    class Renderer final : public ReportImageRenderer {
    public:
        QImage render(const DailyReportImageModel&, double scale) override
        {
            ++renders;
            // Scales a fixed 480×320 and truncates to whole pixels: scale 2 gives 960×640, scale
            // 1.5 gives 720×480.
            return QImage(static_cast<int>(480 * scale), static_cast<int>(320 * scale),
                          QImage::Format_ARGB32);
        }
        int renders = 0;
    };

    // A new renderer on each call, so each one keeps its own render count.
    std::unique_ptr<ReportImageRenderer> createReportImageRenderer() override
    {
        return std::make_unique<Renderer>();
    }

    void setVisibilityObserver(std::function<void()> observer) override
    {
        visibilityObserver = std::move(observer);
    }
    // Does nothing until setVisibilityObserver has run; a later observer replaces the earlier one.
    void visibilityChanged() const
    {
        if (visibilityObserver) {
            visibilityObserver();
        }
    }

    std::function<void()> visibilityObserver;
    // Everything made, in order (the objects belong to their callers).
    QList<Window*> windows;
    QList<FakePopover*> popovers;
};

} // namespace quillet::testing
