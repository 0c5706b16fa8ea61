import QtQuick
import QtQuick.Controls

// A switch of the settings popover that shows value and reports the user's change; a
// screen reader toggles it like a click.
Switch {
    id: control

    required property string label
    required property bool value
    signal userToggled(bool on)

    checked: value
    onToggled: report()

    Accessible.name: label
    Accessible.onToggleAction: control.flip()
    Accessible.onPressAction: control.flip()

    function flip() {
        checked = !checked
        report()
    }
    // The click broke the binding to value; the owner's answer is shown again.
    function report() {
        userToggled(checked)
        checked = Qt.binding(() => control.value)
    }
}
