import QtQuick
import Quillet

// One of the program's symbols, drawn in one colour.
SymbolIcon {
    property int size: 16

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true
}
