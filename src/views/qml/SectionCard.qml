import QtQuick
import QtQuick.Layouts
import Quillet.Ui

// A card of the popover: a header with the separator picture, the title, the section's
// total and a gear, then the section's content.
Rectangle {
    id: card

    required property string title
    required property string total
    required property string gearLabel
    default property alias content: body.data
    signal gearClicked()

    implicitHeight: column.implicitHeight + 16
    radius: 8
    color: Qt.darker(palette.window, 1.04)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Image {
                source: Assets.image("sep")
                visible: Assets.has("sep")
                sourceSize.width: 4; sourceSize.height: 14
                Layout.preferredWidth: 4
                Layout.preferredHeight: 14
                Accessible.ignored: true
            }
            Text {
                text: card.title
                font.pixelSize: 13
                font.bold: true
                color: card.palette.windowText
            }
            Text {
                text: card.total
                font.pixelSize: 13
                color: card.palette.windowText
                Accessible.name: card.title + " " + card.total
            }
            Item { Layout.fillWidth: true }
            SymbolButton {
                symbol: "gearshape.fill"
                label: card.gearLabel
                size: 13
                onClicked: card.gearClicked()
            }
        }
        ColumnLayout {
            id: body
            Layout.fillWidth: true
            spacing: 0
        }
    }
}
