import QtQuick

// The scroll bar of a flickable, drawn with plain items: a thin handle at its right edge,
// shown while the content moves or the pointer is on it and fading out after; dragging it
// scrolls the content.
Rectangle {
    id: handle

    required property Flickable flickable
    readonly property real track: flickable.height - 4

    x: flickable.width - width - 2
    y: 2 + flickable.visibleArea.yPosition * track
    width: 6
    height: flickable.visibleArea.heightRatio * track
    radius: 3
    visible: flickable.visibleArea.heightRatio < 1
    color: handleArea.pressed ? palette.dark : palette.mid
    opacity: 0
    states: State {
        name: "active"
        when: handle.flickable.moving || handleArea.containsMouse || handleArea.pressed
        PropertyChanges { handle.opacity: 0.75 }
    }
    transitions: Transition {
        from: "active"
        SequentialAnimation {
            PauseAnimation { duration: 450 }
            NumberAnimation { target: handle; property: "opacity"; duration: 200; to: 0 }
        }
    }

    MouseArea {
        id: handleArea
        property real grabbedAt: 0
        anchors.fill: parent
        hoverEnabled: true
        onPressed: mouse => grabbedAt = mouse.y
        onPositionChanged: mouse => {
            if (!pressed) {
                return;
            }
            const view = handle.flickable;
            const moved = (mouse.y - grabbedAt) / handle.track * view.contentHeight;
            view.contentY = Math.max(0, Math.min(view.contentY + moved, view.contentHeight - view.height));
        }
    }
    Accessible.ignored: true
}
