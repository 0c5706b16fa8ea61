#pragma once

#include "ui/ReportImageRenderer.h"
#include "ui/ViewHost.h"

#include <QList>

namespace quillet::testing {

// Windows and popovers that only remember what was asked of them.
class FakeViewHost final : public ViewHost {
public:
    class Window final : public HostedWindow {
    public:
        explicit Window(WindowSpec spec)
            : spec(std::move(spec))
        {
        }
        void showAndActivate() override
        {
            visible = true;
            ++activations;
        }
        void close() override { visible = false; }
        bool isVisible() const override { return visible; }

        WindowSpec spec;
        bool visible = false;
        int activations = 0;
    };

    class FakePopover final : public Popover {
    public:
        explicit FakePopover(RootView rootView)
            : rootView(std::move(rootView))
        {
        }
        bool isShown() const override { return shown; }
        bool wasJustDismissed() const override { return justDismissed; }
        void show(const QRect& anchorRect) override
        {
            shown = true;
            anchor = anchorRect;
        }
        void close() override { shown = false; }
        void makeKey() override { ++keyRequests; }

        RootView rootView;
        bool shown = false;
        bool justDismissed = false;
        QRect anchor;
        int keyRequests = 0;
    };

    std::unique_ptr<HostedWindow> createWindow(const WindowSpec& spec) override
    {
        auto window = std::make_unique<Window>(spec);
        windows.append(window.get());
        return window;
    }
    std::unique_ptr<Popover> createPopover(const RootView& rootView) override
    {
        auto popover = std::make_unique<FakePopover>(rootView);
        popovers.append(popover.get());
        return popover;
    }

    // Draws every picture as a blank image of the picture's pixel size.
    class Renderer final : public ReportImageRenderer {
    public:
        QImage render(const DailyReportImageModel&, double scale) override
        {
            ++renders;
            return QImage(static_cast<int>(480 * scale), static_cast<int>(320 * scale),
                          QImage::Format_ARGB32);
        }
        int renders = 0;
    };

    std::unique_ptr<ReportImageRenderer> createReportImageRenderer() override
    {
        return std::make_unique<Renderer>();
    }

    // Everything made, in order (the objects belong to their callers).
    QList<Window*> windows;
    QList<FakePopover*> popovers;
};

} // namespace quillet::testing
