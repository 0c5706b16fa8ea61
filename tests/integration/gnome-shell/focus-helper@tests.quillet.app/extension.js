// Gives the focus to the window of an app_id through the shell's own activation, for the
// tests on a headless GNOME Shell: Activate(appId) answers whether a window was found.
'use strict';

const { Gio } = imports.gi;
const Main = imports.ui.main;

const INTERFACE = `<node>
  <interface name="app.quillet.Tests.FocusHelper">
    <method name="Activate">
      <arg name="appId" type="s" direction="in"/>
      <arg name="found" type="b" direction="out"/>
    </method>
  </interface>
</node>`;

class FocusHelper {
    enable() {
        this._object = Gio.DBusExportedObject.wrapJSObject(INTERFACE, this);
        this._object.export(Gio.DBus.session, '/app/quillet/Tests/FocusHelper');
    }

    disable() {
        this._object.unexport();
        this._object = null;
    }

    Activate(appId) {
        for (const actor of global.get_window_actors()) {
            const window = actor.meta_window;
            if (window.get_wm_class() === appId) {
                Main.activateWindow(window);
                return true;
            }
        }
        return false;
    }
}

function init() {
    return new FocusHelper();
}
