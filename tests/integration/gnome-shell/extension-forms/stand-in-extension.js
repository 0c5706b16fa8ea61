// Stands in for GNOME Shell's resource:///org/gnome/shell/extensions/extension.js: the
// base class an extension of GNOME Shell 45 and later derives from.
export class Extension {
    constructor(metadata) {
        this.metadata = metadata;
    }
}
