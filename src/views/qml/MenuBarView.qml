import QtQuick
import QtQuick.Layouts
import Quillet
import Quillet.Ui

// The popover: today's slacking share in the colours of its level, the work and slacking
// lists, the update banner and the bottom bar. Sheets and the settings popover open inside
// it; the popover widens to a sheet that is wider than itself. It is made of plain Qt Quick
// items, so that opening it loads no controls library; its sheets load one when opened.
Item {
    id: root

    required property ThemeManager themeManager
    required property MenuBarViewModel viewModel
    readonly property quilletTheme theme: viewModel.theme
    property bool isHoveringOnHeader: false
    readonly property int contentWidth: 320
    readonly property real openSheetWidth: settingsPopover.opened ? settingsPopover.sheetWidth + 8
                                           : appSettingsSheet.opened ? appSettingsSheet.sheetWidth + 8
                                           : ignoredAppsSheet.opened ? ignoredAppsSheet.sheetWidth + 8 : 0

    implicitWidth: Math.max(contentWidth, openSheetWidth)
    implicitHeight: 450
    // The controls of the sheets take the accent of the current level.
    palette.highlight: themeManager.currentTheme.accentColor
    palette.highlightedText: "white"

    Rectangle {
        anchors.fill: parent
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
                PlainButton {
                    opacity: root.isHoveringOnHeader ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                    implicitWidth: shareCaption.implicitWidth
                    implicitHeight: shareCaption.implicitHeight
                    Text {
                        id: shareCaption
                        anchors.fill: parent
                        text: qsTr("分享战报")
                        font.pixelSize: 12
                        color: root.theme.textColor
                        opacity: 0.6
                    }
                    onClicked: root.viewModel.showReport()
                    Accessible.name: qsTr("分享战报")
                }
                PlainButton {
                    implicitWidth: 24
                    implicitHeight: 24
                    Symbol {
                        anchors.centerIn: parent
                        symbol: "square.and.arrow.up.circle.fill"
                        size: 24
                        color: root.theme.textColor
                    }
                    onClicked: root.viewModel.showReport()
                    Accessible.name: qsTr("分享战报")
                }
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: lists.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            ScrollHandle {
                parent: scroller
                flickable: scroller
            }

            ColumnLayout {
                id: lists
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
                size: 18
                onClicked: settingsPopover.open()
            }
            SymbolButton {
                id: pauseButton
                symbol: root.viewModel.isPaused ? "play.fill" : "pause.fill"
                label: root.viewModel.pauseResumeText
                size: 18
                onClicked: root.viewModel.pauseOrResume()
            }
            SymbolButton {
                id: coffeeButton
                symbol: "heart.fill"
                label: qsTr("支持开发者")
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

    // The tooltip of the bottom bar's buttons.
    ToolTipBubble {
        readonly property SymbolButton hoveredButton: settingsButton.hovered ? settingsButton
                                                      : pauseButton.hovered ? pauseButton
                                                      : coffeeButton.hovered ? coffeeButton : null
        target: hoveredButton ?? settingsButton
        text: hoveredButton ? hoveredButton.label : ""
        shown: hoveredButton !== null
    }

    // The sheets and the settings popover are made when first opened: most openings of the
    // popover show none of them.
    SheetLoader {
        id: settingsPopover
        sheet: "AppSettingsPopover.qml"
        sheetProperties: ({
            settings: root.viewModel.settings,
            x: 4,
            y: Qt.binding(() => root.height - settingsPopover.sheetHeight - 48)
        })
    }
    SheetLoader {
        id: appSettingsSheet
        sheet: "SettingsView.qml"
        sheetProperties: ({
            chooser: root.viewModel.workAppChooser,
            x: Qt.binding(() => (root.width - appSettingsSheet.sheetWidth) / 2),
            y: Qt.binding(() => (root.height - appSettingsSheet.sheetHeight) / 2)
        })
    }
    SheetLoader {
        id: ignoredAppsSheet
        sheet: "IgnoredAppsSettingsView.qml"
        sheetProperties: ({
            ignoredApps: root.viewModel.ignoredApps,
            x: Qt.binding(() => (root.width - ignoredAppsSheet.sheetWidth) / 2),
            y: Qt.binding(() => (root.height - ignoredAppsSheet.sheetHeight) / 2)
        })
    }
}
