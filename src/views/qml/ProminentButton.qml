import QtQuick
import QtQuick.Controls

// The prominent action of a view: white bold text on the accent colour, lighter under
// the pointer, pressed a little darker.
Button {
    id: root

    property color accentColor: palette.highlight

    leftPadding: 18
    rightPadding: 18
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    font.bold: true
    Accessible.name: text
    Accessible.onPressAction: clicked()

    contentItem: Text {
        text: root.text
        font: root.font
        color: "white"
        opacity: root.enabled ? 1 : 0.6
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        implicitHeight: 32
        radius: 8
        color: root.down ? Qt.darker(root.accentColor, 1.15)
                         : root.hovered ? Qt.lighter(root.accentColor, 1.12) : root.accentColor
        opacity: root.enabled ? 1 : 0.5
        Behavior on color { ColorAnimation { duration: 120 } }
    }
}
