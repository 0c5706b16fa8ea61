import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillet.Ui

// The sheet where the user ticks the main work applications among the running ones and
// those used today.
Popup {
    id: sheet

    required property WorkAppChooserViewModel chooser

    width: 300
    height: 400
    modal: true
    focus: true
    padding: 14
    onAboutToShow: chooser.rebuild()

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: qsTr("设置主力工作应用")
                font.pixelSize: 15
                font.bold: true
                color: sheet.palette.windowText
            }
            Button {
                id: done
                text: qsTr("完成")
                onClicked: sheet.close()
                Accessible.onPressAction: done.clicked()
            }
        }
        Text {
            Layout.fillWidth: true
            text: qsTr("从运行中的或今日使用过的应用中选择")
            font.pixelSize: 12
            wrapMode: Text.WordWrap
            color: sheet.palette.windowText
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sheet.chooser.availableApps
            ScrollBar.vertical: ScrollBar {}
            delegate: AbstractButton {
                id: chooserRow
                required property ListedAppRow row
                width: ListView.view.width
                hoverEnabled: true
                topPadding: 4
                bottomPadding: 4
                onClicked: row.toggleWork()
                background: Rectangle {
                    radius: 4
                    color: chooserRow.palette.highlight
                    opacity: chooserRow.hovered ? 0.1 : 0
                }
                contentItem: RowLayout {
                    spacing: 8
                    Symbol {
                        symbol: chooserRow.row.isWork ? "checkmark.circle.fill" : "circle"
                        size: 16
                        color: chooserRow.row.isWork ? ThemePalette.workColor : "gray"
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Text {
                            Layout.fillWidth: true
                            text: chooserRow.row.name
                            elide: Text.ElideRight
                            font.pixelSize: 13
                            color: chooserRow.palette.windowText
                        }
                        Text {
                            Layout.fillWidth: true
                            text: chooserRow.row.bundleIdentifier
                            elide: Text.ElideRight
                            font.pixelSize: 10
                            color: chooserRow.palette.placeholderText
                        }
                    }
                }
                Accessible.role: Accessible.CheckBox
                Accessible.name: row.name
                Accessible.checkable: true
                Accessible.checked: row.isWork
                Accessible.onPressAction: chooserRow.clicked()
                Accessible.onToggleAction: chooserRow.clicked()
            }
        }
    }
}
