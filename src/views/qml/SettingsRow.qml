import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A row of the settings popover: a symbol, a label, an optional caption and, at the
// trailing end, whatever the row holds (a switch).
RowLayout {
    id: settingsRow

    required property string symbol
    required property string label
    property string caption: ""
    default property alias trailing: trailingArea.data

    spacing: 8

    Symbol {
        Layout.alignment: Qt.AlignTop
        Layout.topMargin: 2
        symbol: settingsRow.symbol
        size: 15
        color: settingsRow.palette.placeholderText
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: settingsRow.label
            font.pixelSize: 13
            color: settingsRow.palette.windowText
            wrapMode: Text.WordWrap
        }
        Text {
            Layout.fillWidth: true
            visible: settingsRow.caption !== ""
            text: settingsRow.caption
            font.pixelSize: 11
            color: settingsRow.palette.placeholderText
            wrapMode: Text.WordWrap
        }
    }
    RowLayout {
        id: trailingArea
    }
}
