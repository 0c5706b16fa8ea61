import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillet.Ui

ThemedRoot {
    id: root

    required property AboutViewModel viewModel

    implicitWidth: 300
    implicitHeight: 400
    background: Rectangle { color: root.palette.window }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 10

        Image {
            Layout.alignment: Qt.AlignHCenter
            source: "qrc:/images/quillet.svg"
            sourceSize.width: 96; sourceSize.height: 96
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "Quillet"
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: root.viewModel.versionLine
            color: root.palette.placeholderText
        }
        Item { Layout.preferredHeight: 6 }
        Repeater {
            model: [
                { label: qsTr("邮件联系"), symbol: "✉", action: () => root.viewModel.openSupportMail() },
                { label: qsTr("功能建议"), symbol: "✎", action: () => root.viewModel.openFeatureSuggestions() },
                { label: qsTr("访问官网"), symbol: "⌂", action: () => root.viewModel.openHomePage() }
            ]
            delegate: Button {
                required property var modelData
                Layout.fillWidth: true
                text: modelData.symbol + "  " + modelData.label
                onClicked: modelData.action()
            }
        }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 8
            text: root.viewModel.thanks
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            color: root.palette.placeholderText
            font.pixelSize: 12
        }
        Item { Layout.fillHeight: true }
    }
}
