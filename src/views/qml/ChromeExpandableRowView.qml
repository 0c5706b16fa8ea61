import QtQuick
import QtQuick.Layouts
import Quillet.Ui

// The browser row of a list: "网页统计" with the time of the list's websites; a click
// unfolds the websites.
ColumnLayout {
    id: rowView

    required property AppRowModel row

    spacing: 0
    clip: true

    Item {
        id: header
        Layout.fillWidth: true
        implicitHeight: 30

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
            Symbol {
                symbol: rowView.row.isExpanded ? "chevron.down" : "chevron.right"
                size: 9
                color: header.palette.placeholderText
            }
            Text {
                Layout.fillWidth: true
                text: rowView.row.name
                font.pixelSize: 13
                color: header.palette.windowText
            }
            Text {
                text: rowView.row.durationText
                font.pixelSize: 11
                color: header.palette.placeholderText
            }
        }
        MouseArea {
            id: headerArea
            anchors.fill: parent
            onClicked: rowView.row.isExpanded = !rowView.row.isExpanded
            Accessible.role: Accessible.ListItem
            Accessible.name: rowView.row.accessibleName
            Accessible.onPressAction: rowView.row.isExpanded = !rowView.row.isExpanded
        }
    }

    ColumnLayout {
        id: body
        Layout.fillWidth: true
        Layout.preferredHeight: rowView.row.isExpanded ? implicitHeight : 0
        Behavior on Layout.preferredHeight { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
        visible: Layout.preferredHeight > 0
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            visible: !rowView.row.hasWebsites
            spacing: 4
            Text {
                text: qsTr("在下方摸鱼列表中捞取主力网页")
                font.pixelSize: 11
                color: rowView.palette.placeholderText
            }
            PlainButton {
                visible: !rowView.row.isWebTracking
                implicitWidth: startCaption.implicitWidth + 16
                implicitHeight: startCaption.implicitHeight + 6
                Rectangle { anchors.fill: parent; radius: 4; color: Qt.rgba(0, 0.48, 1, 0.1) }
                Text {
                    id: startCaption
                    anchors.centerIn: parent
                    text: qsTr("开始追踪")
                    font.pixelSize: 11
                    color: "#007AFF"
                }
                onClicked: rowView.row.startWebTracking()
                Accessible.name: qsTr("开始追踪")
            }
        }
        Repeater {
            model: rowView.row.websites
            delegate: WebsiteRowView {
                Layout.fillWidth: true
            }
        }
        ListToggleRow {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            visible: rowView.row.hasWebsiteToggle
            label: rowView.row.websiteToggleText
            expanded: rowView.row.showAllWebsites
            onToggled: rowView.row.showAllWebsites = !rowView.row.showAllWebsites
        }
    }
}
