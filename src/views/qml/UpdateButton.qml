import QtQuick
import Quillet.Ui

// A button of the update banner, dimmed unless it is the primary one.
PlainButton {
    id: button

    required property string title
    required property quilletTheme theme
    property bool isPrimary: false

    opacity: hovered ? 0.8 : (isPrimary ? 1.0 : 0.65)
    Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    implicitWidth: caption.implicitWidth + 12
    implicitHeight: caption.implicitHeight + 8

    Rectangle {
        anchors.fill: parent
        radius: 3
        color: Qt.rgba(1, 1, 1, 0.22)
    }
    Text {
        id: caption
        anchors.centerIn: parent
        text: button.title
        color: button.theme.textColor
        font.pixelSize: 12
        horizontalAlignment: Text.AlignHCenter
    }

    Accessible.name: title.trim()
}
