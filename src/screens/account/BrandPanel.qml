import QtQuick
import Veltora

// The brand's side of the sign-in card: logo plate, tagline, description and, when there is
// room, the three things the program offers.
Item {
    id: panel

    property bool compact

    implicitHeight: content.implicitHeight + 2 * content.padding

    // The panel fills one side of the rounded card: its outer corners are rounded and the
    // rounding of the inner edge is pushed out of sight and clipped.
    Item {
        anchors.fill: parent
        clip: true

        BrandHeroBackground {
            width: parent.width + (panel.compact ? 0 : radius)
            height: parent.height + (panel.compact ? radius : 0)
            radius: 20
            imageUrl: Session.heroImageUrl
            overlayOpacity: 0.78
        }
    }

    Column {
        id: content

        readonly property real padding: panel.compact ? 24 : 36

        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: padding
        spacing: panel.compact ? 12 : 16

        Rectangle {
            width: logo.width + 24
            height: logo.height + 16
            radius: 14
            color: Theme.onHero

            BrandLogo {
                id: logo
                anchors.centerIn: parent
                height: panel.compact ? 26 : 32
            }
        }

        HeroShadow {
            width: parent.width

            DisplayText {
                width: parent.width
                text: BrandInfo.tagline
                size: panel.compact ? 23 : 30
                color: Theme.onHero
                wrapMode: Text.Wrap
            }
        }

        HeroShadow {
            width: parent.width

            BodyText {
                width: parent.width
                text: BrandInfo.description
                color: Qt.rgba(1, 1, 1, 0.95)
                size: 14.5
                lineHeightFactor: 1.5
                wrapMode: Text.Wrap
            }
        }

        Column {
            visible: !panel.compact
            topPadding: 8
            spacing: 12

            Repeater {
                model: [
                    { icon: "check_circle", text: "Oefenen met directe uitleg" },
                    { icon: "timer", text: "Proefexamens met timer" },
                    { icon: "insights", text: "Scores per onderwerp" }
                ]

                delegate: Row {
                    required property var modelData
                    spacing: 10

                    AppIcon {
                        name: parent.modelData.icon
                        size: 20
                        color: Theme.onHero
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    BodyText {
                        text: parent.modelData.text
                        color: Theme.onHero
                        weight: 500
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
            }
        }
    }
}
