import QtQuick
import QtQuick.Layouts
import Quillet.Ui

// One application of the work or slacking list: a dot, its name, its time today and, while
// hovered, the buttons that move it between the lists or ignore it.
Item {
    id: rowView

    required property AppRowModel row
    readonly property bool showsActions: hover.hovered || actions.activeFocus

    implicitHeight: 30

    HoverHandler { id: hover }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: 8

        Rectangle {
            width: 6
            height: 6
            radius: 3
            color: rowView.row.isWorkApp ? ThemePalette.workColor : ThemePalette.idleColor
        }
        Text {
            Layout.fillWidth: true
            text: rowView.row.name
            elide: Text.ElideRight
            font.pixelSize: 13
            color: rowView.palette.windowText
            Accessible.ignored: true
        }
        RowLayout {
            id: actions
            spacing: 2
            opacity: rowView.showsActions ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }

            SymbolButton {
                visible: rowView.row.isWorkApp
                symbol: "trash"
                label: qsTr("移出工作")
                tint: ThemePalette.removeColor
                size: 13
                onClicked: rowView.row.removeFromWork()
            }
            SymbolButton {
                visible: !rowView.row.isWorkApp
                symbol: "plus.circle.fill"
                label: qsTr("设为工作")
                tint: ThemePalette.workColor
                size: 13
                onClicked: rowView.row.markAsWork()
            }
            SymbolButton {
                visible: !rowView.row.isWorkApp
                symbol: "eye.slash.fill"
                label: qsTr("忽略")
                tint: ThemePalette.idleColor
                size: 13
                onClicked: rowView.row.ignore()
            }
        }
        Text {
            text: rowView.row.durationText
            font.pixelSize: 11
            color: rowView.palette.placeholderText
            Accessible.ignored: true
        }
    }

    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName
}
