import QtQuick
import QtQuick.Layouts
import Quillet.Ui

// One website inside a browser row: its domain and time; while hovered the buttons that
// move it between the website lists or ignore it take the place of the time.
Item {
    id: rowView

    required property WebsiteRowModel row
    readonly property bool showsActions: hover.hovered || actions.activeFocus

    implicitHeight: 24

    HoverHandler { id: hover }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 4
        spacing: 6

        Text {
            Layout.fillWidth: true
            text: rowView.row.label
            elide: Text.ElideRight
            font.pixelSize: 11
            color: rowView.palette.windowText
            Accessible.ignored: true
        }
        Item {
            implicitWidth: Math.max(duration.implicitWidth, actions.implicitWidth)
            implicitHeight: Math.max(duration.implicitHeight, actions.implicitHeight)

            Text {
                id: duration
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: rowView.row.durationText
                font.pixelSize: 11
                color: rowView.palette.placeholderText
                opacity: rowView.showsActions ? 0 : 1
                Accessible.ignored: true
            }
            RowLayout {
                id: actions
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                opacity: rowView.showsActions ? 1 : 0

                SymbolButton {
                    visible: rowView.row.isWorkWebsite
                    symbol: "trash"
                    label: qsTr("移出工作")
                    tint: ThemePalette.removeColor
                    size: 11
                    onClicked: rowView.row.removeFromWork()
                }
                SymbolButton {
                    visible: !rowView.row.isWorkWebsite
                    symbol: "plus.circle.fill"
                    label: qsTr("设为工作")
                    tint: ThemePalette.workColor
                    size: 11
                    onClicked: rowView.row.markAsWork()
                }
                SymbolButton {
                    visible: !rowView.row.isWorkWebsite
                    symbol: "eye.slash.fill"
                    label: qsTr("忽略")
                    tint: ThemePalette.idleColor
                    size: 11
                    onClicked: rowView.row.ignore()
                }
            }
        }
    }

    Accessible.role: Accessible.ListItem
    Accessible.name: row.accessibleName
}
