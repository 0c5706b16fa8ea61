import QtQuick
import Quillet
import Quillet.Ui
import QtQuick.Controls
import QtQuick.Layouts

// The report window: the records the picture may list on the left, the picture and its
// controls on the right.
ThemedRoot {
    id: root

    required property DailyReportViewModel viewModel

    implicitWidth: 740
    implicitHeight: 450
    background: Rectangle { color: root.palette.window }
    Accessible.name: qsTr("今日摸鱼报告分享图")

    Shortcut {
        sequences: ["Esc", "Ctrl+W"]
        onActivated: root.viewModel.close()
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.preferredWidth: 200
            Layout.maximumWidth: 200
            Layout.fillHeight: true
            Layout.margins: 12
            spacing: 8

            Label {
                text: qsTr("选择显示的应用")
                font.pixelSize: 15
                font.bold: true
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            ListView {
                id: appList
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 2
                model: root.viewModel.apps
                ScrollBar.vertical: ScrollBar { Accessible.name: qsTr("滚动") }
                delegate: Switch {
                    id: appSwitch
                    required property string bundleIdentifier
                    required property string appName
                    required property bool selected

                    width: ListView.view.width
                    text: appName
                    checked: selected
                    font.pixelSize: 13
                    Accessible.name: appName
                    Accessible.onToggleAction: toggle()
                    Accessible.onPressAction: toggle()
                    contentItem: Label {
                        leftPadding: appSwitch.indicator.width + appSwitch.spacing
                        text: appSwitch.text
                        font: appSwitch.font
                        elide: Text.ElideRight
                        verticalAlignment: Text.AlignVCenter
                    }
                    // Also for a screen reader's toggle, which emits no toggled(). The delegate
                    // reaches the window's view model by its id, which qmllint 6.4 cannot follow
                    // into a delegate.
                    // qmllint disable unqualified
                    onCheckedChanged: if (checked !== selected) root.viewModel.setSelected(bundleIdentifier, checked)
                    // qmllint enable unqualified
                }
            }
        }

        Rectangle {
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            color: Qt.darker(root.palette.window, 1.2)
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            spacing: 12

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                Rectangle {
                    // The picture's shadow.
                    visible: preview.visible
                    x: preview.pictureRect.x + 2
                    y: preview.pictureRect.y + 4
                    width: preview.pictureRect.width
                    height: preview.pictureRect.height
                    radius: preview.radius
                    color: "#33000000"
                }
                ReportImagePreview {
                    id: preview
                    anchors.fill: parent
                    visible: root.viewModel.hasReportImage
                    // QImage is no type of qmllint's, though the engine hands it over.
                    // qmllint disable type property
                    image: root.viewModel.reportImage
                    // qmllint enable type property
                    radius: 12
                    Accessible.role: Accessible.Graphic
                    Accessible.name: qsTr("今日摸鱼报告")
                    opacity: visible ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }
                ColumnLayout {
                    anchors.centerIn: parent
                    visible: !root.viewModel.hasReportImage
                    spacing: 8
                    BusyIndicator {
                        Layout.alignment: Qt.AlignHCenter
                        running: parent.visible
                        Accessible.name: qsTr("正在生成报告图片...")
                    }
                    Label {
                        text: qsTr("正在生成报告图片...")
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Switch {
                    id: summarySwitch
                    text: qsTr("显示当日总结")
                    checked: root.viewModel.showSummary
                    onCheckedChanged: if (checked !== root.viewModel.showSummary) root.viewModel.showSummary = checked
                    Accessible.name: text
                    Accessible.onToggleAction: toggle()
                    Accessible.onPressAction: toggle()
                }
                Item { Layout.fillWidth: true }
                Button {
                    id: refreshButton
                    text: "↻  " + qsTr("刷新分享图")
                    onClicked: root.viewModel.makePicture()
                    Accessible.name: qsTr("刷新分享图")
                    Accessible.onPressAction: clicked()
                    scale: hovered ? 1.04 : 1
                    Behavior on scale { NumberAnimation { duration: 120 } }
                }
                ProminentButton {
                    id: copyButton
                    readonly property string label: root.viewModel.isCopied ? qsTr("已复制！") : qsTr("复制图片到剪贴板")
                    text: (root.viewModel.isCopied ? "✓  " : "❐  ") + label
                    accentColor: root.accentColor
                    enabled: root.viewModel.hasReportImage
                    onClicked: root.viewModel.copyImage()
                    Accessible.name: label
                    scale: hovered ? 1.04 : 1
                    Behavior on scale { NumberAnimation { duration: 120 } }
                }
            }
        }
    }
}
