import QtQuick
import QtQuick.Controls

// One running application that can be chosen as a work application.
AbstractButton {
    id: root

    required property string name
    required property bool isSelected
    property color accentColor: palette.highlight
    property color primaryColor: palette.windowText

    leftPadding: 10
    rightPadding: 10
    topPadding: 6
    bottomPadding: 6
    hoverEnabled: true
    checkable: false
    scale: hovered ? 1.05 : 1
    Behavior on scale { NumberAnimation { duration: 120 } }

    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: isSelected
    Accessible.name: name
    Accessible.onPressAction: clicked()
    Accessible.onToggleAction: clicked()

    contentItem: Text {
        text: root.name
        font.pixelSize: 12
        color: root.isSelected ? "white" : root.primaryColor
    }
    background: Rectangle {
        radius: height / 2
        color: root.isSelected ? root.accentColor
                               : Qt.rgba(root.primaryColor.r, root.primaryColor.g, root.primaryColor.b,
                                         root.hovered ? 0.16 : 0.1)
        Behavior on color { ColorAnimation { duration: 150 } }
    }
}
