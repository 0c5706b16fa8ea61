import QtQuick
import QtQuick.Controls
import Quillet.Ui

// Wraps a window's content and tints its controls with the accent of the current level.
Control {
    id: root

    required property ThemeManager themeManager
    readonly property color accentColor: themeManager.currentTheme.accentColor
    default property alias content: container.data

    palette.highlight: accentColor
    palette.highlightedText: "white"

    data: [
        Item {
            id: container
            anchors.fill: parent
        }
    ]
}
