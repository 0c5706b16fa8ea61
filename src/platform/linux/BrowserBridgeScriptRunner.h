#pragma once

#include "platform/ScriptRunner.h"
#include "platform/linux/BrowserBridgeState.h"
#include "platform/linux/NativeHostManifest.h"

namespace quillet {

// Linux has no browser scripting: the tab reader's scripts are answered from what the
// browser extensions report over the bridge, as the browser would have answered them.
// - A tab script gives "url|||title|||window|||tab" (the Safari and Edge forms give 1 and 1
//   as indexes), or "ERROR: ..." when the browser has no tab to show or no extension is
//   connected.
// - The permission test gives "PERMISSION_OK" while the browser's extension is connected
//   and shows a tab, the no-window error -1728 while it shows none, and the refused
//   permission -1743 while no extension of that browser is connected.
// - The minimal event registers the native host for that browser family, so that an
//   installed extension can start it, and answers "OK".
// Safari never runs here: it answers as a browser that is not running. Any other text
// cannot be made into a script.
class BrowserBridgeScriptRunner final : public ScriptRunner {
public:
    BrowserBridgeScriptRunner(const BrowserBridgeState& state, NativeHostManifest manifest);

    ScriptOutcome run(const QString& source) override;

private:
    const BrowserBridgeState& m_state;
    NativeHostManifest m_manifest;
};

} // namespace quillet
