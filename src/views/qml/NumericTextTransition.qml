import QtQuick

// A number that fades and scales in each time it changes.
Text {
    id: label

    onTextChanged: change.restart()

    ParallelAnimation {
        id: change
        NumberAnimation { target: label; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.InOutQuad }
        NumberAnimation { target: label; property: "scale"; from: 0.8; to: 1; duration: 250; easing.type: Easing.InOutQuad }
    }
}
