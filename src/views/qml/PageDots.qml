import QtQuick

// Two dots; the one of the page shown is the stronger.
Row {
    id: root

    required property int currentPage
    property color dotColor: "black"

    spacing: 8
    Accessible.role: Accessible.Indicator
    Accessible.name: qsTr("第 %1 页，共 2 页").arg(currentPage + 1)

    component Dot: Rectangle {
        width: 8
        height: 8
        radius: 4
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
    }

    Dot {
        color: root.dotColor
        opacity: root.currentPage === 0 ? 0.5 : 0.1
    }
    Dot {
        color: root.dotColor
        opacity: root.currentPage === 1 ? 0.5 : 0.1
    }
}
