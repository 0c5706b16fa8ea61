import QtQuick
import QtQuick.Controls
import Quillet.Ui

// A button of the update banner, dimmed unless it is the primary one.
AbstractButton {
    id: button

    required property string title
    required property quilletTheme theme
    property bool isPrimary: false

    hoverEnabled: true
    opacity: hovered ? 0.8 : (isPrimary ? 1.0 : 0.65)
    Behavior on opacity { NumberAnimation { duration: 150; easing.type: Easing.InOutQuad } }
    topPadding: 4
    bottomPadding: 4
    leftPadding: 6
    rightPadding: 6

    background: Rectangle {
        radius: 3
        color: Qt.rgba(1, 1, 1, 0.22)
    }
    contentItem: Text {
        text: button.title
        color: button.theme.textColor
        font.pixelSize: 12
        horizontalAlignment: Text.AlignHCenter
    }

    Accessible.role: Accessible.Button
    Accessible.name: title.trim()
    Accessible.onPressAction: button.clicked()
}
