import QtQuick
import Quillet
import Quillet.Ui
import QtQuick.Controls
import QtQuick.Layouts

// First run: a welcome page, then the statistics choice, the browsers' automation
// permission and the main work applications.
ThemedRoot {
    id: root

    required property OnboardingViewModel viewModel
    property int currentPage: 0
    readonly property color primaryColor: palette.windowText

    implicitWidth: 560
    implicitHeight: 480
    background: Rectangle { color: root.palette.window }
    Accessible.name: qsTr("Quillet - 欢迎使用")

    // Each time the second page is shown it offers the running applications afresh.
    onCurrentPageChanged: if (currentPage === 1) viewModel.loadRunningApps()

    component Card: Rectangle {
        id: card
        default property alias content: cardContent.data
        property color tint
        Layout.fillWidth: true
        implicitHeight: cardContent.implicitHeight + 32
        radius: 10
        color: Qt.rgba(card.tint.r, card.tint.g, card.tint.b, 0.05)
        RowLayout {
            id: cardContent
            anchors.fill: parent
            anchors.margins: 16
            spacing: 12
        }
    }

    component CardText: ColumnLayout {
        id: cardText
        property string title
        property string caption
        Layout.fillWidth: true
        spacing: 2
        Label {
            text: cardText.title
            font.pixelSize: 14
            font.bold: true
            Accessible.name: text
        }
        Label {
            id: captionLabel
            Layout.fillWidth: true
            text: cardText.caption
            wrapMode: Text.WordWrap
            font.pixelSize: 11
            color: captionLabel.palette.placeholderText
            Accessible.name: text
        }
    }

    component Symbol: Label {
        id: symbol
        Layout.preferredWidth: 24
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 20
        color: symbol.palette.placeholderText
        Accessible.ignored: true
    }

    Item {
        anchors.fill: parent
        anchors.margins: 30

        ColumnLayout {
            id: welcomePage
            anchors.fill: parent
            spacing: 0
            opacity: root.currentPage === 0 ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 500
                Layout.preferredHeight: 321
                source: "qrc:/images/edu.svg"
                sourceSize.width: 500; sourceSize.height: 321
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("欢迎使用 Quillet")
            }
            Item { Layout.fillHeight: true }
            PageDots {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 16
                currentPage: root.currentPage
                dotColor: root.primaryColor
            }
            ProminentButton {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("下一步") + "  ▶"
                accentColor: root.accentColor
                onClicked: root.currentPage = 1
                Accessible.name: qsTr("下一步")
            }
        }

        ColumnLayout {
            id: settingsPage
            anchors.fill: parent
            spacing: 10
            opacity: root.currentPage === 1 ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

            Card {
                tint: root.primaryColor
                Symbol { text: "✈" }
                CardText {
                    title: qsTr("帮助鱼鱼变得更聪明")
                    caption: qsTr("开启后我们收集Quillet本体的使用情况，但绝不偷看你的摸鱼记录哦~")
                }
                Switch {
                    checked: root.viewModel.analyticsEnabled
                    onCheckedChanged: if (checked !== root.viewModel.analyticsEnabled) root.viewModel.analyticsEnabled = checked
                    Accessible.name: qsTr("帮助鱼鱼变得更聪明")
                    Accessible.onToggleAction: toggle()
                    Accessible.onPressAction: toggle()
                }
            }

            Card {
                tint: root.primaryColor
                Symbol { text: "☑" }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    CardText {
                        title: qsTr("授予浏览器自动化权限")
                        caption: qsTr("为统计网页时长，请在「系统设置 → 隐私与安全性 → 自动化」中勾选 Chrome / Safari / Edge")
                    }
                    RowLayout {
                        spacing: 8
                        Button {
                            text: qsTr("同意授权")
                            enabled: root.viewModel.canRequestAutomation
                            onClicked: root.viewModel.requestAutomation()
                            Accessible.name: text
                            Accessible.onPressAction: clicked()
                        }
                        ProminentButton {
                            text: qsTr("勾选浏览器")
                            accentColor: root.accentColor
                            onClicked: root.viewModel.openAutomationSettings()
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 6
                CardText {
                    title: qsTr("选择你的主力工作应用")
                    caption: qsTr("我们帮你勾选了常用的效率工具，它们的使用时长会被当作「认真工作」。当然，之后随时都能改主意～")
                }
                ForegroundHintBanner {
                    Layout.fillWidth: true
                    hint: root.viewModel.foregroundHint
                }
                Rectangle {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.maximumHeight: 120
                    radius: 10
                    color: Qt.rgba(root.primaryColor.r, root.primaryColor.g, root.primaryColor.b, 0.05)

                    Label {
                        anchors.fill: parent
                        anchors.margins: 8
                        visible: tagList.count === 0
                        text: qsTr("没有检测到正在运行的应用")
                        color: root.palette.placeholderText
                        Accessible.name: text
                    }
                    Flickable {
                        anchors.fill: parent
                        anchors.margins: 16
                        clip: true
                        contentHeight: tags.height
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("滚动") }

                        Flow {
                            id: tags
                            width: parent.width
                            spacing: 4
                            Repeater {
                                id: tagList
                                model: root.viewModel.runningApps
                                // The tags reach the window's colours and view model by its
                                // id, which qmllint 6.4 cannot follow into a delegate.
                                // qmllint disable unqualified
                                delegate: AppTagView {
                                    required property string bundleIdentifier
                                    required property bool selected
                                    isSelected: selected
                                    primaryColor: root.primaryColor
                                    accentColor: root.accentColor
                                    onClicked: root.viewModel.toggle(bundleIdentifier)
                                }
                                // qmllint enable unqualified
                            }
                        }
                    }
                }
            }

            PageDots {
                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: 6
                currentPage: root.currentPage
                dotColor: root.primaryColor
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 16
                Button {
                    text: "◀  " + qsTr("返回")
                    onClicked: root.currentPage = 0
                    Accessible.name: qsTr("返回")
                    Accessible.onPressAction: clicked()
                }
                ProminentButton {
                    text: qsTr("开始使用")
                    accentColor: root.accentColor
                    onClicked: root.viewModel.start()
                }
            }
        }
    }
}
