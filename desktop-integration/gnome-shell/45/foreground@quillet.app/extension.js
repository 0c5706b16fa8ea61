// Quillet's foreground reporter for GNOME Shell 45 and later (ES modules; ../43 holds the
// same reporter in the form GNOME Shell 43 and 44 load).
//
// Exports app.quillet.Quillet.WindowEvents at /app/quillet/Quillet/WindowEvents on the
// shell's session bus connection: GetWindows() answers every window and the focused one;
// the signals WindowOpened, WindowClosed and WindowActivated follow the changes. A window
// is a JSON object: id, appId (Shell.WindowTracker's application ID), wmClass,
// wmClassInstance, title, pid, kind (normal, desktop, dock, auxiliary), skipTaskbar.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';

const OBJECT_PATH = '/app/quillet/Quillet/WindowEvents';
const INTERFACE = `<node>
  <interface name="app.quillet.Quillet.WindowEvents">
    <method name="GetWindows">
      <arg name="windows" type="as" direction="out"/>
      <arg name="active" type="s" direction="out"/>
    </method>
    <signal name="WindowOpened"><arg name="window" type="s"/></signal>
    <signal name="WindowClosed"><arg name="id" type="s"/></signal>
    <signal name="WindowActivated"><arg name="window" type="s"/></signal>
  </interface>
</node>`;

function windowKind(window) {
    switch (window.get_window_type()) {
    case Meta.WindowType.NORMAL:
        return 'normal';
    case Meta.WindowType.DESKTOP:
        return 'desktop';
    case Meta.WindowType.DOCK:
        return 'dock';
    default:
        return 'auxiliary';
    }
}

export default class ForegroundReporter extends Extension {
    enable() {
        this._tracker = Shell.WindowTracker.get_default();
        this._windows = new Map();
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this);
        this._object.export(Gio.DBus.session, OBJECT_PATH);
        for (const actor of global.get_window_actors())
            this._watch(actor.meta_window, false);
        this._displaySignals = [
            global.display.connect('window-created', (display, window) => this._watch(window, true)),
            global.display.connect('notify::focus-window', () => {
                this._emit('WindowActivated', this._describeFocus());
            }),
        ];
    }

    disable() {
        for (const id of this._displaySignals)
            global.display.disconnect(id);
        for (const [window, id] of this._windows)
            window.disconnect(id);
        this._windows.clear();
        this._object.unexport();
        this._object = null;
        this._tracker = null;
    }

    GetWindows() {
        return [[...this._windows.keys()].map(window => this._describe(window)), this._describeFocus()];
    }

    _watch(window, announce) {
        if (!window || this._windows.has(window))
            return;
        const id = window.connect('unmanaged', () => {
            window.disconnect(this._windows.get(window));
            this._windows.delete(window);
            this._emit('WindowClosed', String(window.get_stable_sequence()));
        });
        this._windows.set(window, id);
        if (announce)
            this._emit('WindowOpened', this._describe(window));
    }

    _describeFocus() {
        const window = global.display.focus_window;
        return window ? this._describe(window) : '';
    }

    _describe(window) {
        const app = this._tracker.get_window_app(window);
        return JSON.stringify({
            id: String(window.get_stable_sequence()),
            appId: app ? app.get_id() : '',
            wmClass: window.get_wm_class() || '',
            wmClassInstance: window.get_wm_class_instance() || '',
            title: window.get_title() || '',
            pid: window.get_pid(),
            kind: windowKind(window),
            skipTaskbar: window.is_skip_taskbar(),
        });
    }

    _emit(name, argument) {
        this._object.emit_signal(name, new GLib.Variant('(s)', [argument]));
    }
}
