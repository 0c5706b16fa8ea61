import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillet.Ui

// The settings behind the bottom bar's gear: start at login, statistics, automatic update
// checks, the tray icon's colour, the manual check with the current version, about and
// quitting.
Popup {
    id: popover

    required property AppSettingsViewModel settings

    width: 360
    padding: 12
    modal: true
    focus: true
    onAboutToShow: settings.load()

    // One of the tray icon's colours, side by side with the others; the chosen one stands out.
    component StyleChoice: Button {
        id: choice
        property bool chosen
        flat: !choice.chosen
        highlighted: choice.chosen
        font.pixelSize: 11
        topPadding: 3
        bottomPadding: 3
        leftPadding: 8
        rightPadding: 8
        Accessible.role: Accessible.RadioButton
        Accessible.checkable: true
        Accessible.checked: choice.chosen
        Accessible.name: choice.text
        Accessible.onPressAction: choice.clicked()
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 120 } }

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        SettingsRow {
            symbol: "play.circle"
            label: qsTr("开机时自动摸起来")
            SettingsSwitch {
                label: qsTr("开机时自动摸起来")
                value: popover.settings.autoStartEnabled
                onUserToggled: on => popover.settings.autoStartEnabled = on
            }
        }
        MenuSeparator { Layout.fillWidth: true; padding: 0 }
        SettingsRow {
            symbol: "paperplane"
            label: qsTr("帮助鱼鱼变得更聪明")
            caption: qsTr("开启后只记录 app 本体情况，不上传你的摸鱼记录~")
            SettingsSwitch {
                label: qsTr("帮助鱼鱼变得更聪明")
                value: popover.settings.analyticsEnabled
                onUserToggled: on => popover.settings.analyticsEnabled = on
            }
        }
        MenuSeparator { Layout.fillWidth: true; padding: 0 }
        SettingsRow {
            symbol: "calendar.badge.clock"
            label: qsTr("每天自动看看有没有新版本")
            SettingsSwitch {
                label: qsTr("每天自动看看有没有新版本")
                value: popover.settings.automaticUpdatesEnabled
                onUserToggled: on => popover.settings.automaticUpdatesEnabled = on
            }
        }
        MenuSeparator { Layout.fillWidth: true; padding: 0 }
        SettingsRow {
            symbol: "menubar.rectangle"
            label: popover.settings.trayIconTitle
            StyleChoice {
                text: popover.settings.trayIconChoices[0]
                chosen: popover.settings.trayIconStyle === 0
                onClicked: popover.settings.trayIconStyle = 0
            }
            StyleChoice {
                text: popover.settings.trayIconChoices[1]
                chosen: popover.settings.trayIconStyle === 1
                onClicked: popover.settings.trayIconStyle = 1
            }
            StyleChoice {
                text: popover.settings.trayIconChoices[2]
                chosen: popover.settings.trayIconStyle === 2
                onClicked: popover.settings.trayIconStyle = 2
            }
        }
        MenuSeparator { Layout.fillWidth: true; padding: 0 }
        SettingsButtonRow {
            Layout.fillWidth: true
            symbol: "hand.rays"
            label: popover.settings.checkForUpdatesText
            dimmed: popover.settings.isCheckingForUpdates
            caption: popover.settings.versionText
            showsBadge: popover.settings.updateAvailable
            onClicked: popover.settings.checkForUpdates()
        }
        MenuSeparator { Layout.fillWidth: true; padding: 0 }
        SettingsButtonRow {
            Layout.fillWidth: true
            symbol: "info.circle"
            label: qsTr("关于Quillet")
            onClicked: {
                popover.settings.showAbout()
                popover.close()
            }
        }
        MenuSeparator { Layout.fillWidth: true; padding: 0 }
        SettingsButtonRow {
            Layout.fillWidth: true
            symbol: "power"
            label: qsTr("离开鱼鱼")
            onClicked: popover.settings.quit()
        }
    }
}
