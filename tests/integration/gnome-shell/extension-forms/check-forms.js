// Drives each form of Quillet's GNOME Shell extension through one story of windows, with
// stand-ins for the shell's global object, display, windows and window tracker, and checks
// what each form answers and signals on the session bus. Exits non-zero on a difference.
// Arguments: the stand-in resource file, the folder holding the forms 43/ and 45/.
import Gio from 'gi://Gio';
import GLib from 'gi://GLib';
import Meta from 'gi://Meta';
import Shell from 'gi://Shell';
import System from 'system';

const [resourceFile, formsFolder] = ARGV;
const UUID = 'foreground@quillet.app';
const OBJECT_PATH = '/app/quillet/Quillet/WindowEvents';
const INTERFACE = 'app.quillet.Quillet.WindowEvents';

Gio.Resource.load(resourceFile)._register();

class Signals {
    constructor() {
        this._handlers = new Map();
        this._next = 1;
    }

    connect(name, handler) {
        const id = this._next++;
        this._handlers.set(id, {name, handler});
        return id;
    }

    disconnect(id) {
        if (!this._handlers.delete(id))
            throw new Error(`disconnect of an unknown handler ${id}`);
    }

    emit(name, ...args) {
        for (const {name: wanted, handler} of [...this._handlers.values()]) {
            if (wanted === name)
                handler(this, ...args);
        }
    }

    get connections() {
        return this._handlers.size;
    }
}

class FakeWindow extends Signals {
    constructor(sequence, fields) {
        super();
        this._sequence = sequence;
        this._fields = fields;
    }

    get_stable_sequence() {
        return this._sequence;
    }

    get_wm_class() {
        return this._fields.wmClass ?? null;
    }

    get_wm_class_instance() {
        return this._fields.wmClassInstance ?? null;
    }

    get_title() {
        return this._fields.title ?? null;
    }

    get_pid() {
        return this._fields.pid ?? -1;
    }

    get_window_type() {
        return this._fields.type ?? Meta.WindowType.NORMAL;
    }

    is_skip_taskbar() {
        return this._fields.skipTaskbar ?? false;
    }
}

class FakeDisplay extends Signals {
    constructor() {
        super();
        this.focus_window = null;
    }

    focus(window) {
        this.focus_window = window;
        this.emit('notify::focus-window');
    }
}

Shell.WindowTracker.get_default = () => ({
    get_window_app: window => window.appId ? {get_id: () => window.appId} : null,
});

function fail(message) {
    printerr(`check-forms: ${message}`);
    System.exit(1);
}

function same(actual, expected, what) {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    if (a !== e)
        fail(`${what}:\n  got      ${a}\n  expected ${e}`);
}

function spin(condition, what) {
    const deadline = GLib.get_monotonic_time() + 10 * GLib.USEC_PER_SEC;
    while (!condition()) {
        if (GLib.get_monotonic_time() > deadline)
            fail(`timed out waiting for ${what}`);
        GLib.MainContext.default().iteration(false);
    }
}

// A second connection to the bus, as Quillet has: it calls and listens.
const address = Gio.dbus_address_get_for_bus_sync(Gio.BusType.SESSION, null);
const listener = Gio.DBusConnection.new_for_address_sync(address,
    Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
    Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, null, null);
const shellName = Gio.DBus.session.get_unique_name();
let heard = [];
listener.signal_subscribe(shellName, INTERFACE, null, OBJECT_PATH, null,
    Gio.DBusSignalFlags.NONE,
    (connection, sender, path, iface, name, parameters) => {
        heard.push([name, parameters.deepUnpack()[0]]);
    });

function getWindows() {
    let answer = null;
    listener.call(shellName, OBJECT_PATH, INTERFACE, 'GetWindows', null, null,
        Gio.DBusCallFlags.NONE, 5000, null, (connection, result) => {
            try {
                answer = connection.call_finish(result).deepUnpack();
            } catch (error) {
                answer = error;
            }
        });
    spin(() => answer !== null, 'the answer to GetWindows');
    return answer;
}

function parsed(report) {
    return report === '' ? '' : JSON.parse(report);
}

function described(window, fields) {
    return {
        id: String(window.get_stable_sequence()),
        appId: fields.appId ?? '',
        wmClass: fields.wmClass ?? '',
        wmClassInstance: fields.wmClassInstance ?? '',
        title: fields.title ?? '',
        pid: fields.pid ?? -1,
        kind: fields.kind ?? 'normal',
        skipTaskbar: fields.skipTaskbar ?? false,
    };
}

// One story: two windows before the reporter starts, a third that opens, takes the focus,
// loses it to nothing and closes; then the reporter stops.
function tell(reporter) {
    heard = [];
    const display = new FakeDisplay();
    const editorFields = {appId: 'org.example.Editor.desktop', wmClass: 'editor',
        wmClassInstance: 'Editor', title: 'notes.txt', pid: 41};
    const panelFields = {wmClass: 'panel', pid: 42, type: Meta.WindowType.DOCK,
        kind: 'dock', skipTaskbar: true};
    const gameFields = {appId: 'org.example.Game.desktop', title: 'Level 1', pid: 43};
    const editor = new FakeWindow(1, editorFields);
    editor.appId = editorFields.appId;
    const panel = new FakeWindow(2, panelFields);
    const game = new FakeWindow(3, gameFields);
    game.appId = gameFields.appId;
    const windows = [editor, panel];
    globalThis.global = {
        display,
        get_window_actors: () => windows.map(window => ({meta_window: window})),
    };
    display.focus_window = editor;

    reporter.enable();
    const [opened, active] = getWindows();
    same(opened.map(parsed), [described(editor, editorFields), described(panel, panelFields)],
        'the windows open at start');
    same(parsed(active), described(editor, editorFields), 'the window in front at start');

    windows.push(game);
    display.emit('window-created', game);
    display.focus(game);
    display.focus(null);
    windows.pop();
    game.emit('unmanaged');
    spin(() => heard.length >= 4, 'four signals');
    same(heard.map(([name, report]) => [name, name === 'WindowClosed' ? report : parsed(report)]), [
        ['WindowOpened', described(game, gameFields)],
        ['WindowActivated', described(game, gameFields)],
        ['WindowActivated', ''],
        ['WindowClosed', '3'],
    ], 'the signals of the story');

    reporter.disable();
    if (display.connections !== 0 || editor.connections !== 0 || panel.connections !== 0)
        fail('disable() left handlers connected');
    if (!(getWindows() instanceof GLib.Error))
        fail('the object is still on the bus after disable()');
}

// Each form names the extension and the shells that load it: 43 and 44, or 45 and later.
function checkMetadata(form, loads) {
    const [, bytes] = GLib.file_get_contents(`${formsFolder}/${form}/${UUID}/metadata.json`);
    const metadata = JSON.parse(new TextDecoder().decode(bytes));
    if (metadata.uuid !== UUID)
        fail(`the ${form} form's metadata names ${metadata.uuid}`);
    const versions = metadata['shell-version'].map(Number);
    if (versions.length === 0 || !versions.every(loads))
        fail(`the ${form} form claims GNOME Shell ${versions}`);
}

const forms = {
    '43': () => {
        imports.searchPath.unshift(`${formsFolder}/43/${UUID}`);
        return imports.extension.init();
    },
    '45': async () => {
        const module = await import(`file://${formsFolder}/45/${UUID}/extension.js`);
        return new module.default({uuid: UUID, path: `${formsFolder}/45/${UUID}`});
    },
};
checkMetadata('43', version => version === 43 || version === 44);
checkMetadata('45', version => version >= 45);
for (const [form, load] of Object.entries(forms)) {
    // eslint-disable-next-line no-await-in-loop
    tell(await load());
    print(`check-forms: the ${form} form reports as expected`);
}
