import QtQuick
import QtQuick.Layouts
import Quillet.Ui

// The rows of one list, the browser row unfolding its websites, and the toggle below a
// list of more than five.
ColumnLayout {
    id: list

    required property RowListModel rows
    required property bool hasToggle
    required property string toggleText
    required property bool expanded
    signal toggled()

    spacing: 0

    Repeater {
        model: list.rows
        delegate: ColumnLayout {
            id: rowItem
            required property AppRowModel row
            Layout.fillWidth: true
            spacing: 0

            AppRowView {
                Layout.fillWidth: true
                visible: !rowItem.row.isBrowser
                row: rowItem.row
            }
            ChromeExpandableRowView {
                Layout.fillWidth: true
                visible: rowItem.row.isBrowser
                row: rowItem.row
            }
        }
    }
    ListToggleRow {
        Layout.fillWidth: true
        Layout.topMargin: 2
        visible: list.hasToggle
        label: list.toggleText
        expanded: list.expanded
        onToggled: list.toggled()
    }
}
