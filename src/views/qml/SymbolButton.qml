import QtQuick

// A borderless button showing a symbol, named for screen readers by its tooltip or action
// (a ToolTipBubble of the view shows the tooltip).
// The symbol is drawn in the primary colour while hovered and the secondary one otherwise,
// or in tint on a background of tint while hovered when a tint is given.
PlainButton {
    id: control

    required property string symbol
    required property string label
    property int size: 16
    property color tint: "transparent"
    readonly property bool tinted: tint.a > 0

    implicitWidth: size + 8
    implicitHeight: size + 8

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: control.tinted ? control.tint : "transparent"
        opacity: control.tinted && control.hovered ? 0.15 : 0
    }
    Symbol {
        anchors.centerIn: parent
        symbol: control.symbol
        size: control.size
        color: control.tinted ? control.tint
                              : (control.hovered ? control.palette.windowText : control.palette.placeholderText)
    }

    Accessible.name: label
}
