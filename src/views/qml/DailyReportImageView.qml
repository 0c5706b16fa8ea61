import QtQuick
import Quillet
import Quillet.Ui
import QtQuick.Layouts

// The shareable picture of today, laid out at 480 × 320 points and drawn off screen.
Rectangle {
    id: root

    required property DailyReportImageModel picture

    // One of the three figures: a label over a value and its unit.
    component Figure: ColumnLayout {
        id: figure
        property string label
        property string value
        property string unit
        property color textColor

        Layout.preferredWidth: 144
        spacing: 0
        Text {
            text: figure.label
            font.pixelSize: 14
            font.weight: Font.DemiBold
            color: figure.textColor
            opacity: 0.9
        }
        Row {
            spacing: 3
            Text {
                id: valueText
                text: figure.value
                font.pixelSize: 28
                font.bold: true
                color: figure.textColor
            }
            Text {
                anchors.baseline: valueText.baseline
                text: figure.unit
                font.pixelSize: 13
                color: figure.textColor
            }
        }
    }

    implicitWidth: 480
    implicitHeight: 320
    color: picture.backgroundColor

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 6

        RowLayout {
            spacing: 12
            Image {
                visible: root.picture.hasIcon
                source: root.picture.iconSource
                sourceSize.width: 70; sourceSize.height: 70
                Layout.preferredWidth: 70
                Layout.preferredHeight: 70
            }
            ColumnLayout {
                spacing: 2
                Text {
                    text: qsTr("今日摸鱼报告")
                    font.family: TitleFont.family
                    font.pixelSize: 24
                    color: root.picture.textColor
                }
                Text {
                    text: root.picture.dateText
                    font.pixelSize: 13
                    color: root.picture.textColor
                    opacity: 0.8
                }
            }
        }

        RowLayout {
            visible: root.picture.showSummary
            Layout.fillWidth: true
            spacing: 4
            Text {
                text: "“"
                font.pixelSize: 34
                font.bold: true
                color: root.picture.textColor
                Layout.alignment: Qt.AlignTop
                Layout.preferredHeight: 22
            }
            Text {
                Layout.fillWidth: true
                text: root.picture.summaryText
                font.family: TitleFont.family
                font.pixelSize: 15
                color: root.picture.textColor
                elide: Text.ElideRight
            }
        }
        Image {
            visible: !root.picture.showSummary
            Layout.fillWidth: true
            Layout.preferredHeight: 6
            source: "qrc:/images/sep-white.svg"
            sourceSize.width: 432; sourceSize.height: 6
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 0
            Figure {
                label: qsTr("摸鱼率")
                value: root.picture.percentageText
                unit: "%"
                textColor: root.picture.textColor
            }
            Figure {
                label: qsTr("工作时长")
                value: root.picture.workHoursText
                unit: qsTr("小时")
                textColor: root.picture.textColor
            }
            Figure {
                label: qsTr("摸鱼时长")
                value: root.picture.idleHoursText
                unit: qsTr("小时")
                textColor: root.picture.textColor
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 10
            color: "white"

            RowLayout {
                anchors.fill: parent
                anchors.margins: 8
                spacing: 8

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    spacing: 2

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Image {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 4
                            source: "qrc:/images/sep-black.svg"
                            sourceSize.width: 80; sourceSize.height: 4
                        }
                        Text {
                            text: qsTr("常用应用 Top 5")
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            color: "#222222"
                        }
                        Image {
                            Layout.fillWidth: true
                            Layout.preferredHeight: 4
                            source: "qrc:/images/sep-black.svg"
                            sourceSize.width: 80; sourceSize.height: 4
                        }
                    }
                    Repeater {
                        model: root.picture.topApps
                        delegate: RowLayout {
                            id: row
                            required property int index
                            required property var modelData
                            Layout.fillWidth: true
                            spacing: 4
                            opacity: 0.7
                            Text {
                                text: "%1.".arg(row.index + 1)
                                font.pixelSize: 12
                                color: "black"
                            }
                            Text {
                                Layout.maximumWidth: 150
                                text: row.modelData.name
                                font.pixelSize: 12
                                elide: Text.ElideRight
                                color: "black"
                            }
                            Image {
                                Layout.fillWidth: true
                                Layout.preferredHeight: 3
                                Layout.alignment: Qt.AlignBaseline
                                source: "qrc:/images/dots-black.svg"
                                fillMode: Image.TileHorizontally
                                sourceSize.width: 6; sourceSize.height: 3
                            }
                            Text {
                                text: row.modelData.duration
                                font.pixelSize: 12
                                color: "black"
                            }
                        }
                    }
                }

                Image {
                    Layout.preferredWidth: 160
                    Layout.alignment: Qt.AlignVCenter
                    source: "qrc:/images/share-logo.svg"
                    sourceSize.width: 160
                    fillMode: Image.PreserveAspectFit
                }
            }
        }
    }
}
