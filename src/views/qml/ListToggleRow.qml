import QtQuick
import QtQuick.Layouts
import Quillet.Ui

// Below a list cut to its first rows: dotted lines either side of a button that shows all
// rows or folds them again.
RowLayout {
    id: toggle

    required property string label
    required property bool expanded
    signal toggled()

    spacing: 6

    Image {
        Layout.fillWidth: true
        Layout.preferredHeight: 2
        source: Assets.image("dots")
        fillMode: Image.TileHorizontally
        opacity: 0.5
        visible: Assets.has("dots")
        Accessible.ignored: true
    }
    PlainButton {
        id: button
        implicitWidth: buttonContent.implicitWidth
        implicitHeight: buttonContent.implicitHeight
        RowLayout {
            id: buttonContent
            anchors.fill: parent
            spacing: 3
            Text {
                text: toggle.label
                font.pixelSize: 11
                color: button.hovered ? button.palette.windowText : button.palette.placeholderText
            }
            Symbol {
                symbol: toggle.expanded ? "chevron.up" : "chevron.down"
                size: 9
                color: button.hovered ? button.palette.windowText : button.palette.placeholderText
            }
        }
        onClicked: toggle.toggled()
        Accessible.name: toggle.label
    }
    Image {
        Layout.fillWidth: true
        Layout.preferredHeight: 2
        source: Assets.image("dots")
        fillMode: Image.TileHorizontally
        opacity: 0.5
        visible: Assets.has("dots")
        Accessible.ignored: true
    }
}
