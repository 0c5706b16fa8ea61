import QtQuick

// Two dots; the one of the page shown is the stronger.
Row {
    id: root

    required property int currentPage
    property color dotColor: "black"

    spacing: 8
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("第 %1 页，共 2 页").arg(currentPage + 1)

    Repeater {
        model: 2
        delegate: Rectangle {
            required property int index
            width: 8
            height: 8
            radius: 4
            color: root.dotColor
            opacity: index === root.currentPage ? 0.5 : 0.1
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        }
    }
}
