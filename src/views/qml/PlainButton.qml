import QtQuick

// A button made of plain Qt Quick items: the popover's buttons are drawn with it, so that
// opening the popover loads no controls library. Pressed by a click, by Space or Return
// while it has the focus, and by a screen reader's press action; its look is its children.
Item {
    id: control

    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed
    signal clicked()

    activeFocusOnTab: true
    Keys.onSpacePressed: control.clicked()
    Keys.onReturnPressed: control.clicked()

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: control.clicked()
    }

    Accessible.role: Accessible.Button
    Accessible.focusable: true
    Accessible.onPressAction: control.clicked()
}
