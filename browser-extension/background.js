"use strict";
// Reports the active tab of the browser's last focused window to Quillet through its
// native host, whenever that tab may have changed: at start, when a tab is activated,
// when the active tab's address or title changes and when window focus moves. Tabs of
// private windows are never reported; a private or unseen window in front is reported as
// "no tab".

const api = globalThis.browser ?? globalThis.chrome;
const HOST_NAME = "app.quillet.browser_bridge";
const FAMILY = navigator.userAgent.includes("Firefox/")
  ? "firefox"
  : navigator.userAgent.includes("Edg/")
    ? "edge"
    : "chrome";
const RECONNECT_DELAY_MS = 5000;

let port = null;
let reconnectTimer = null;
// Reports are read asynchronously; only the newest one is sent.
let reportSequence = 0;

function connect() {
  if (port !== null) {
    return;
  }
  try {
    port = api.runtime.connectNative(HOST_NAME);
  } catch (error) {
    console.warn("Quillet: cannot start the native host", error);
    scheduleReconnect();
    return;
  }
  port.onDisconnect.addListener(() => {
    const error = api.runtime.lastError;
    if (error) {
      console.warn("Quillet: the native host went away", error.message);
    }
    port = null;
    scheduleReconnect();
  });
  reportActiveTab();
}

function scheduleReconnect() {
  if (reconnectTimer !== null) {
    return;
  }
  reconnectTimer = setTimeout(() => {
    reconnectTimer = null;
    connect();
  }, RECONNECT_DELAY_MS);
}

function send(tab) {
  if (port === null) {
    connect();
    return;
  }
  try {
    port.postMessage({ browser: FAMILY, tab });
  } catch (error) {
    port = null;
    scheduleReconnect();
  }
}

async function activeTab() {
  let focused;
  try {
    focused = await api.windows.getLastFocused({ populate: true, windowTypes: ["normal"] });
  } catch (error) {
    return null;
  }
  if (!focused || focused.incognito || !Array.isArray(focused.tabs)) {
    return null;
  }
  const tab = focused.tabs.find((candidate) => candidate.active);
  if (!tab || tab.incognito || !tab.url) {
    return null;
  }
  const windows = await api.windows.getAll({ windowTypes: ["normal"] });
  const position = windows.findIndex((window) => window.id === focused.id);
  return {
    url: tab.url,
    title: tab.title ?? "",
    windowIndex: position >= 0 ? position + 1 : 1,
    tabIndex: tab.index + 1,
  };
}

async function reportActiveTab() {
  const sequence = ++reportSequence;
  const tab = await activeTab();
  if (sequence === reportSequence) {
    send(tab);
  }
}

function reportNoTab() {
  ++reportSequence;
  send(null);
}

api.tabs.onActivated.addListener(reportActiveTab);
api.tabs.onUpdated.addListener((tabId, change, tab) => {
  if (tab.active && (change.url !== undefined || change.title !== undefined)) {
    reportActiveTab();
  }
});
api.windows.onFocusChanged.addListener((windowId) => {
  // No window of this browser that the extension may see has the focus: another
  // application or a private window is in front.
  if (windowId === api.windows.WINDOW_ID_NONE) {
    reportNoTab();
  } else {
    reportActiveTab();
  }
});
api.runtime.onStartup.addListener(connect);
api.runtime.onInstalled.addListener(connect);

connect();
