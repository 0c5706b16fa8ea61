import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillet
import Quillet.Ui

// The popover: today's slacking share in the colours of its level, the work and slacking
// lists, the update banner and the bottom bar. Sheets and the settings popover open inside
// it; the popover widens to a sheet that is wider than itself.
ThemedRoot {
    id: root

    required property MenuBarViewModel viewModel
    readonly property quilletTheme theme: viewModel.theme
    property bool isHoveringOnHeader: false
    readonly property int contentWidth: 320
    readonly property real openSheetWidth: settingsPopover.opened ? settingsPopover.sheetWidth + 8
                                           : appSettingsSheet.opened ? appSettingsSheet.sheetWidth + 8
                                           : ignoredAppsSheet.opened ? ignoredAppsSheet.sheetWidth + 8 : 0

    implicitWidth: Math.max(contentWidth, openSheetWidth)
    implicitHeight: 450
    background: Rectangle {
        color: root.palette.window
        border.color: Qt.darker(root.palette.window, 1.25)
        radius: 10
    }

    Accessible.role: Accessible.Pane
    Accessible.name: "Quillet"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header in the colours of today's level.
        Rectangle {
            id: header
            Layout.fillWidth: true
            Layout.preferredHeight: 96
            color: root.theme.backgroundColor
            radius: 10

            HoverHandler { onHoveredChanged: root.isHoveringOnHeader = hovered }

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 12
                spacing: 12

                Image {
                    Layout.preferredWidth: 60
                    Layout.preferredHeight: 60
                    source: Assets.image(root.theme.iconName)
                    sourceSize.width: 120; sourceSize.height: 120
                    scale: root.isHoveringOnHeader ? 1.1 : 1.0
                    Behavior on scale { NumberAnimation { duration: 120; easing.type: Easing.InOutQuad } }
                    Accessible.ignored: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text {
                        // The title's characters spaced apart in the rounded face.
                        text: qsTr("今·日·摸·鱼·率")
                        font.family: TitleFont.smallFamily
                        font.pixelSize: 12
                        font.letterSpacing: 1
                        color: root.theme.textColor
                        Accessible.role: Accessible.StaticText
                        Accessible.name: qsTr("今日摸鱼率")
                    }
                    RowLayout {
                        spacing: 1
                        NumericTextTransition {
                            text: root.viewModel.percentageText
                            font.pixelSize: 34
                            font.bold: true
                            color: root.theme.textColor
                            Accessible.role: Accessible.StaticText
                            Accessible.name: root.viewModel.percentageText + "%"
                        }
                        Text {
                            Layout.alignment: Qt.AlignBaseline
                            text: "%"
                            font.pixelSize: 17
                            font.bold: true
                            color: root.theme.textColor
                            Accessible.ignored: true
                        }
                    }
                }
                AbstractButton {
                    id: shareCaption
                    opacity: root.isHoveringOnHeader ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                    contentItem: Text {
                        text: qsTr("分享战报")
                        font.pixelSize: 12
                        color: root.theme.textColor
                        opacity: 0.6
                    }
                    onClicked: root.viewModel.showReport()
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("分享战报")
                    Accessible.onPressAction: shareCaption.clicked()
                }
                AbstractButton {
                    id: shareButton
                    hoverEnabled: true
                    contentItem: Symbol {
                        symbol: "square.and.arrow.up.circle.fill"
                        size: 24
                        color: root.theme.textColor
                    }
                    onClicked: root.viewModel.showReport()
                    Accessible.role: Accessible.Button
                    Accessible.name: qsTr("分享战报")
                    Accessible.onPressAction: shareButton.clicked()
                }
            }
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth
            ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

            ColumnLayout {
                width: scroller.width
                spacing: 10

                Item { Layout.preferredHeight: 2 }

                // Work card.
                SectionCard {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    title: qsTr("工作时长")
                    total: root.viewModel.workTotalText
                    gearLabel: qsTr("设置主力工作应用")
                    onGearClicked: appSettingsSheet.open()

                    RowLayout {
                        Layout.fillWidth: true
                        visible: !root.viewModel.hasWorkApps
                        spacing: 6
                        Symbol { symbol: "plus.app.fill"; size: 14; color: ThemePalette.workColor }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("在下方摸鱼列表中捞取主力工作应用")
                            wrapMode: Text.WordWrap
                            font.pixelSize: 12
                            color: root.palette.placeholderText
                        }
                    }
                    AppList {
                        Layout.fillWidth: true
                        visible: root.viewModel.hasWorkApps
                        rows: root.viewModel.workRows
                        hasToggle: root.viewModel.hasWorkToggle
                        toggleText: root.viewModel.workToggleText
                        expanded: root.viewModel.showAllWorkApps
                        onToggled: root.viewModel.showAllWorkApps = !root.viewModel.showAllWorkApps
                    }
                }

                // Slacking card.
                SectionCard {
                    Layout.fillWidth: true
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    title: qsTr("摸鱼时长")
                    total: root.viewModel.slackingTotalText
                    gearLabel: qsTr("已忽略的应用")
                    onGearClicked: ignoredAppsSheet.open()

                    RowLayout {
                        Layout.fillWidth: true
                        visible: root.viewModel.slackingRows.count === 0
                        spacing: 6
                        Symbol { symbol: "clock.fill"; size: 14; color: root.palette.placeholderText }
                        Text {
                            Layout.fillWidth: true
                            text: qsTr("暂无使用数据，请摸一会儿鱼再回来")
                            wrapMode: Text.WordWrap
                            font.pixelSize: 12
                            color: root.palette.placeholderText
                        }
                    }
                    AppList {
                        Layout.fillWidth: true
                        visible: root.viewModel.slackingRows.count > 0
                        rows: root.viewModel.slackingRows
                        hasToggle: root.viewModel.hasOtherToggle
                        toggleText: root.viewModel.otherToggleText
                        expanded: root.viewModel.showAllOtherApps
                        onToggled: root.viewModel.showAllOtherApps = !root.viewModel.showAllOtherApps
                    }
                }

                Item { Layout.preferredHeight: 2 }
            }
        }

        ForegroundHintBanner {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 6
            hint: root.viewModel.foregroundHint
        }

        // Update banner.
        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 6
            visible: root.viewModel.hasUpdateBadge
            implicitHeight: banner.implicitHeight + 16
            radius: 8
            color: root.theme.backgroundColor

            ColumnLayout {
                id: banner
                anchors.fill: parent
                anchors.margins: 8
                spacing: 4
                Text {
                    text: qsTr("发现新版本哟~")
                    font.pixelSize: 13
                    font.weight: Font.Medium
                    color: root.theme.textColor
                }
                Text {
                    visible: root.viewModel.availableUpdateText !== ""
                    text: root.viewModel.availableUpdateText
                    font.pixelSize: 11
                    color: root.theme.textColor
                    opacity: 0.5
                }
                RowLayout {
                    spacing: 8
                    UpdateButton {
                        title: qsTr(" 立即更新 ")
                        theme: root.theme
                        isPrimary: true
                        onClicked: root.viewModel.showAvailableUpdate()
                    }
                    UpdateButton {
                        title: qsTr(" 稍后提醒 ")
                        theme: root.theme
                        onClicked: root.viewModel.ignoreAvailableUpdate()
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 1
            color: Qt.darker(root.palette.window, 1.15)
        }

        // Bottom bar.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            spacing: 16

            SymbolButton {
                id: settingsButton
                symbol: "gearshape.fill"
                label: qsTr("应用设置")
                showsTooltip: true
                size: 18
                onClicked: settingsPopover.open()
            }
            SymbolButton {
                symbol: root.viewModel.isPaused ? "play.fill" : "pause.fill"
                label: root.viewModel.pauseResumeText
                showsTooltip: true
                size: 18
                onClicked: root.viewModel.pauseOrResume()
            }
            SymbolButton {
                id: coffeeButton
                symbol: "heart.fill"
                label: qsTr("支持开发者")
                showsTooltip: true
                size: 18
                onClicked: root.viewModel.openDonationPage()
            }
            Text {
                text: qsTr("请我喝一杯咖啡")
                font.pixelSize: 11
                color: root.palette.placeholderText
                opacity: coffeeButton.hovered ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                Accessible.ignored: true
            }
            Item { Layout.fillWidth: true }
        }
    }

    // The sheets and the settings popover are made when first opened: most openings of the
    // popover show none of them, and making them would delay every first opening.
    Loader {
        id: settingsPopover
        readonly property bool opened: item !== null && (item as AppSettingsPopover).opened
        readonly property real sheetWidth: opened ? (item as AppSettingsPopover).width : 0
        function open() { active = true; (item as AppSettingsPopover).open() }
        active: false
        sourceComponent: AppSettingsPopover {
            settings: root.viewModel.settings
            x: 4
            y: root.height - height - 48
        }
    }
    Loader {
        id: appSettingsSheet
        readonly property bool opened: item !== null && (item as SettingsView).opened
        readonly property real sheetWidth: opened ? (item as SettingsView).width : 0
        function open() { active = true; (item as SettingsView).open() }
        active: false
        sourceComponent: SettingsView {
            chooser: root.viewModel.workAppChooser
            x: (root.width - width) / 2
            y: (root.height - height) / 2
        }
    }
    Loader {
        id: ignoredAppsSheet
        readonly property bool opened: item !== null && (item as IgnoredAppsSettingsView).opened
        readonly property real sheetWidth: opened ? (item as IgnoredAppsSettingsView).width : 0
        function open() { active = true; (item as IgnoredAppsSettingsView).open() }
        active: false
        sourceComponent: IgnoredAppsSettingsView {
            ignoredApps: root.viewModel.ignoredApps
            x: (root.width - width) / 2
            y: (root.height - height) / 2
        }
    }
}
