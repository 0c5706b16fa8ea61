import QtQuick

// Makes a sheet or popup of the popover from its file when it is first opened, so that
// the popover opens without making, or loading the controls library of, what most
// openings never show.
Loader {
    id: loader

    // The sheet's file, and its properties as it is made (bindings through Qt.binding).
    required property url sheet
    required property var sheetProperties
    // The sheet once made: a popup of the controls library, which this file does not name.
    readonly property var popup: item
    readonly property bool opened: popup ? popup.opened : false
    readonly property real sheetWidth: popup ? popup.width : 0
    readonly property real sheetHeight: popup ? popup.height : 0

    function open() {
        if (!popup) {
            setSource(sheet, sheetProperties);
        }
        popup.open();
    }
}
