import QtQuick

// The tooltip of plain buttons: the text on the tooltip colours centred just above the
// target button, over everything else in the window, once the pointer has rested on it.
Rectangle {
    id: bubble

    required property Item target
    required property string text
    required property bool shown
    readonly property int margin: 6
    property bool rested: false

    parent: target ? target.Window.contentItem : null
    visible: shown && rested
    z: 1000
    implicitWidth: label.implicitWidth + 12
    implicitHeight: label.implicitHeight + 12
    color: bubble.palette.toolTipBase
    border.color: bubble.palette.toolTipText
    onShownChanged: rested = false
    onTargetChanged: rested = false
    onVisibleChanged: {
        if (visible && parent && target) {
            const place = target.mapToItem(parent, (target.width - width) / 2, -height - 3);
            x = Math.max(margin, Math.min(place.x, parent.width - width - margin));
            y = Math.max(margin, place.y);
        }
    }

    Rectangle {
        z: -1
        x: 1
        y: 1
        width: parent.width
        height: parent.height
        color: bubble.palette.shadow
        opacity: 0.5
    }
    Text {
        id: label
        anchors.centerIn: parent
        text: bubble.text
        color: bubble.palette.toolTipText
    }
    Timer {
        interval: 500
        running: bubble.shown && !bubble.rested
        onTriggered: bubble.rested = true
    }
    Accessible.ignored: true
}
