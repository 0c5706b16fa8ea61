import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Today's figures for sharing.
ThemedRoot {
    id: root

    required property var viewModel
    readonly property var theme: root.themeManager.currentTheme

    implicitWidth: 540
    implicitHeight: 450
    background: Rectangle { color: root.theme.backgroundColor }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 12
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("今日摸鱼率")
            color: root.theme.textColor
            font.pixelSize: 18
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: root.viewModel.percentageText + "%"
            color: root.theme.textColor
            font.pixelSize: 72
            font.bold: true
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("工作时长") + " " + root.viewModel.workTotalText + "    " + qsTr("摸鱼时长") + " " + root.viewModel.slackingTotalText
            color: root.theme.textColor
            font.pixelSize: 16
        }
    }
}
