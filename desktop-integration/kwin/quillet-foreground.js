// Reports KWin's windows and the one with the focus to Quillet, which loads this script at
// each start through org.kde.KWin /Scripting. Quillet puts one line before this text that
// defines quilletService, its own name on the session bus; nothing else is sent anywhere.
// Works with KWin 5 (clients) and KWin 6 (windows).

const quilletPath = "/app/quillet/Quillet/WindowEvents";
const quilletInterface = "app.quillet.Quillet.WindowEvents";
const kwin6 = typeof workspace.windowList === "function";

// KWin 5 hands some texts over as byte arrays.
function text(value) {
    if (value === undefined || value === null) {
        return "";
    }
    if (value instanceof ArrayBuffer) {
        return String.fromCharCode.apply(null, new Uint8Array(value));
    }
    return String(value);
}

function kind(window) {
    if (window.desktopWindow) {
        return "desktop";
    }
    if (window.dock) {
        return "dock";
    }
    return window.normalWindow ? "normal" : "auxiliary";
}

function describe(window) {
    return JSON.stringify({
        id: text(window.internalId),
        appId: text(window.desktopFileName),
        wmClass: text(window.resourceClass),
        wmClassInstance: text(window.resourceName),
        title: text(window.caption),
        pid: window.pid,
        kind: kind(window),
        skipTaskbar: !!window.skipTaskbar,
    });
}

function send(method, argument) {
    callDBus(quilletService, quilletPath, quilletInterface, method, argument);
}

const windows = kwin6 ? workspace.windowList() : workspace.clientList();
for (let i = 0; i < windows.length; ++i) {
    send("WindowOpened", describe(windows[i]));
}
const active = kwin6 ? workspace.activeWindow : workspace.activeClient;
send("WindowActivated", active ? describe(active) : "");

(kwin6 ? workspace.windowAdded : workspace.clientAdded).connect(function (window) {
    send("WindowOpened", describe(window));
});
(kwin6 ? workspace.windowRemoved : workspace.clientRemoved).connect(function (window) {
    send("WindowClosed", text(window.internalId));
});
(kwin6 ? workspace.windowActivated : workspace.clientActivated).connect(function (window) {
    send("WindowActivated", window ? describe(window) : "");
});
