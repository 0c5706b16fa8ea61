#pragma once

#include "platform/ScriptRunner.h"
#include "platform/linux/BrowserBridgeState.h"
#include "platform/linux/NativeHostManifest.h"

#include <QDateTime>
#include <QHash>

#include <chrono>

namespace quillet {

class Clock;

// Linux has no browser scripting: the tab reader's scripts are answered from what the
// browser extensions report over the bridge, as the browser would have answered them.
// - A tab script gives "url|||title|||window|||tab" (the Safari and Edge forms give 1 and 1
//   as indexes), or "ERROR: ..." when the browser has no tab to show or no extension is
//   connected.
// - The permission test gives "PERMISSION_OK" while the browser's extension is connected
//   and shows a tab, the no-window error -1728 while it shows none, and the refused
//   permission -1743 while no extension of that browser is connected. A browser's window
//   shows before its extension has started and connected: for kExtensionStartGrace after
//   the first permission test of an unconnected browser it answers -1728 too, so that a
//   starting browser raises no permission alert. Tests that pause for longer than that
//   (the browser went behind or quit) start a new wait.
// - The minimal event registers the native host for that browser family, so that an
//   installed extension can start it, and answers "OK".
// Safari never runs here: it answers as a browser that is not running. Any other text
// cannot be made into a script.
class BrowserBridgeScriptRunner final : public ScriptRunner {
public:
    static constexpr std::chrono::seconds kExtensionStartGrace{10};

    BrowserBridgeScriptRunner(const BrowserBridgeState& state, NativeHostManifest manifest,
                              const Clock& clock);

    ScriptOutcome run(const QString& source) override;

private:
    // Whether the unconnected family may still be starting its extension; notes the ask.
    bool mayStillConnect(BrowserBridgeFamily family);

    // Since when, and until when last, an unconnected family has been asked about.
    struct Wait {
        QDateTime since;
        QDateTime lastAsked;
    };

    const BrowserBridgeState& m_state;
    NativeHostManifest m_manifest;
    const Clock& m_clock;
    QHash<BrowserBridgeFamily, Wait> m_waits;
};

} // namespace quillet
