import QtQuick
import QtQuick.Layouts
import Quillet.Ui

// What the desktop lacks for Quillet to see the application in front, and the command
// that fixes it, selectable so that it can be copied into a terminal. Hidden while
// nothing is lacking.
Rectangle {
    id: root

    required property ForegroundAccessHint hint

    visible: hint.isShown
    implicitHeight: content.implicitHeight + 16
    radius: 8
    color: Qt.rgba(1.0, 0.62, 0.0, 0.16)

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: root.hint.text
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: root.palette.windowText
        }
        TextEdit {
            Layout.fillWidth: true
            visible: root.hint.command !== ""
            text: root.hint.command
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            font.family: "monospace"
            font.pixelSize: 11
            color: root.palette.windowText
            selectionColor: root.palette.highlight
            selectedTextColor: root.palette.highlightedText
            Accessible.name: text
        }
    }
}
