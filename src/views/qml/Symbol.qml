import QtQuick
import QtQuick.Controls.impl

// One of the program's symbols, drawn in one colour.
IconImage {
    required property string symbol
    property int size: 16

    source: "qrc:/images/symbols/" + symbol + ".svg"
    sourceSize.width: size
    sourceSize.height: size
    width: size
    height: size
    Accessible.ignored: true
}
