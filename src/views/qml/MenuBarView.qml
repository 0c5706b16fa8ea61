import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The popover: today's slacking share in the colours of its level, the two totals and the
// controls of the bottom bar.
ThemedRoot {
    id: root

    required property var viewModel
    readonly property var theme: root.themeManager.currentTheme

    implicitWidth: 320
    implicitHeight: column.implicitHeight
    background: Rectangle {
        color: root.palette.window
        border.color: Qt.darker(root.palette.window, 1.25)
        radius: 10
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 150
            color: root.theme.backgroundColor
            radius: 10

            ColumnLayout {
                anchors.centerIn: parent
                spacing: 4

                Label {
                    Layout.alignment: Qt.AlignHCenter
                    text: ["今", "日", "摸", "鱼", "率"].join(" · ")
                    color: root.theme.textColor
                    font.pixelSize: 12
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 2
                    Label {
                        text: root.viewModel.percentageText
                        color: root.theme.textColor
                        font.pixelSize: 44
                        font.bold: true
                    }
                    Label {
                        Layout.alignment: Qt.AlignBaseline
                        text: "%"
                        color: root.theme.textColor
                        font.pixelSize: 20
                        font.bold: true
                    }
                }
                Button {
                    Layout.alignment: Qt.AlignHCenter
                    text: qsTr("分享战报")
                    flat: true
                    palette.buttonText: root.theme.textColor
                    onClicked: root.viewModel.showReport()
                }
            }
        }

        GridLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            columns: 2
            rowSpacing: 10

            Label { Layout.fillWidth: true; text: qsTr("工作时长"); font.pixelSize: 14 }
            Label {
                text: root.viewModel.workTotalText
                font.pixelSize: 14
                font.bold: true
            }
            Label { Layout.fillWidth: true; text: qsTr("摸鱼时长"); font.pixelSize: 14 }
            Label {
                text: root.viewModel.slackingTotalText
                font.pixelSize: 14
                font.bold: true
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.darker(root.palette.window, 1.15)
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 16

            ToolButton {
                text: root.viewModel.isPaused ? "▶" : "❚❚"
                ToolTip.visible: hovered
                ToolTip.text: root.viewModel.isPaused ? qsTr("恢复计时") : qsTr("暂停计时")
                onClicked: root.viewModel.pauseOrResume()
            }
            ToolButton {
                text: qsTr("关于")
                onClicked: root.viewModel.showAbout()
            }
            Item { Layout.fillWidth: true }
            ToolButton {
                text: qsTr("离开鱼鱼")
                onClicked: root.viewModel.quit()
            }
        }
    }
}
