import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillet.Ui

// A plain button row of the settings popover.
AbstractButton {
    id: button

    required property string symbol
    required property string label
    property string caption: ""
    property bool dimmed: false
    property bool showsBadge: false

    hoverEnabled: true
    topPadding: 2
    bottomPadding: 2

    background: Rectangle {
        radius: 4
        color: button.palette.highlight
        opacity: button.hovered ? 0.12 : 0
    }
    contentItem: RowLayout {
        spacing: 8
        Symbol {
            Layout.preferredWidth: 20
            symbol: button.symbol
            size: 15
            color: button.palette.placeholderText
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: button.label
                font.pixelSize: 13
                color: button.dimmed ? button.palette.placeholderText : button.palette.windowText
            }
            Text {
                Layout.fillWidth: true
                visible: button.caption !== ""
                text: button.caption
                font.pixelSize: 11
                color: button.palette.placeholderText
            }
        }
        Symbol {
            visible: button.showsBadge
            symbol: "exclamationmark.circle.fill"
            size: 14
            color: ThemePalette.idleColor
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.description: caption
    Accessible.onPressAction: button.clicked()
}
