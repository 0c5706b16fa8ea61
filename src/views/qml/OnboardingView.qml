import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// First run: a welcome page, then the statistics choice and the main work applications.
ThemedRoot {
    id: root

    required property var viewModel
    property int currentPage: 0

    implicitWidth: 560
    implicitHeight: 480
    background: Rectangle { color: root.palette.window }

    onCurrentPageChanged: if (currentPage === 1) viewModel.loadRunningApps()

    StackLayout {
        anchors.fill: parent
        anchors.margins: 30
        currentIndex: root.currentPage

        ColumnLayout {
            spacing: 16
            Image {
                Layout.alignment: Qt.AlignHCenter
                source: "qrc:/images/quillet.svg"
                sourceSize.width: 160; sourceSize.height: 160
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("欢迎使用 Quillet")
                font.pixelSize: 24
                font.bold: true
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: qsTr("Quillet 记录你在每个应用上花的时间。你指定的主力工作应用算作认真工作，其余的都算摸鱼。")
            }
            Item { Layout.fillHeight: true }
            Button {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("下一步") + "  ▶"
                highlighted: true
                onClicked: root.currentPage = 1
            }
        }

        ColumnLayout {
            spacing: 12
            Frame {
                Layout.fillWidth: true
                RowLayout {
                    anchors.fill: parent
                    ColumnLayout {
                        Layout.fillWidth: true
                        Label { text: qsTr("帮助鱼鱼变得更聪明"); font.bold: true }
                        Label {
                            Layout.fillWidth: true
                            wrapMode: Text.WordWrap
                            text: qsTr("开启后我们收集Quillet本体的使用情况，但绝不偷看你的摸鱼记录哦~")
                            font.pixelSize: 11
                            color: root.palette.placeholderText
                        }
                    }
                    Switch {
                        checked: root.viewModel.analyticsEnabled
                        onToggled: root.viewModel.analyticsEnabled = checked
                    }
                }
            }
            Label { text: qsTr("选择你的主力工作应用"); font.bold: true }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                text: qsTr("我们帮你勾选了常用的效率工具，它们的使用时长会被当作「认真工作」。当然，之后随时都能改主意～")
                font.pixelSize: 11
                color: root.palette.placeholderText
            }
            ScrollView {
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.maximumHeight: 160
                clip: true
                Flow {
                    width: parent.width
                    spacing: 4
                    Label {
                        visible: root.viewModel.runningApps.length === 0
                        text: qsTr("没有检测到正在运行的应用")
                        color: root.palette.placeholderText
                    }
                    Repeater {
                        model: root.viewModel.runningApps
                        delegate: Button {
                            required property var modelData
                            text: modelData.name
                            checkable: true
                            checked: modelData.selected
                            highlighted: modelData.selected
                            onClicked: root.viewModel.toggle(modelData.bundleIdentifier) // qmllint disable unqualified
                        }
                    }
                }
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 16
                Button {
                    text: "◀  " + qsTr("返回")
                    onClicked: root.currentPage = 0
                }
                Button {
                    text: qsTr("开始使用")
                    highlighted: true
                    onClicked: root.viewModel.start()
                }
            }
        }
    }
}
