import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillet.Ui

// The sheet of ignored applications, each with a button that counts it again.
Popup {
    id: sheet

    required property IgnoredAppsViewModel ignoredApps

    width: 350
    height: 400
    modal: true
    focus: true
    padding: 14

    ColumnLayout {
        anchors.fill: parent
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            Text {
                Layout.fillWidth: true
                text: qsTr("已忽略的应用")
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
            text: sheet.ignoredApps.isEmpty ? qsTr("暂无忽略的应用") : qsTr("点击应用可恢复统计：")
            font.pixelSize: 12
            color: sheet.ignoredApps.isEmpty ? sheet.palette.placeholderText : sheet.palette.windowText
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: sheet.ignoredApps.apps
            spacing: 2
            delegate: RowLayout {
                id: ignoredRow
                required property ListedAppRow row
                width: ListView.view.width
                spacing: 8
                Symbol {
                    symbol: "eye.slash.fill"
                    size: 15
                    color: ignoredRow.palette.placeholderText
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text {
                        Layout.fillWidth: true
                        text: ignoredRow.row.name
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: ignoredRow.palette.windowText
                    }
                    Text {
                        Layout.fillWidth: true
                        text: ignoredRow.row.bundleIdentifier
                        elide: Text.ElideRight
                        font.pixelSize: 10
                        color: ignoredRow.palette.placeholderText
                    }
                }
                Button {
                    id: restore
                    text: qsTr("恢复")
                    highlighted: true
                    font.pixelSize: 11
                    onClicked: ignoredRow.row.restore()
                    Accessible.name: qsTr("恢复") + " " + ignoredRow.row.name
                    Accessible.onPressAction: restore.clicked()
                }
            }
        }
    }
}
