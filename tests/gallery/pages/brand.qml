import QtQuick
import QtQuick.Layouts
import Veltora

Rectangle {
    color: Theme.pageBackground
    implicitHeight: body.implicitHeight
    readonly property bool ready: hero1.photoSettled && hero2.photoSettled && hero3.photoSettled
                                  && taglineShadow.shadowReady && descriptionShadow.shadowReady
                                  && greetingShadow.shadowReady

    PageBody {
        id: body
        width: parent.width
        maxWidth: 1000

        TitleBar {
            Layout.fillWidth: true
            leading: BrandLogo { height: 30 }
            IconButton { iconName: "logout"; tooltip: "Uitloggen" }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 16
            BrandMark { size: 48 }
            BrandLogo { height: 26 }
            BrandLogo { height: 32 }
        }
        BrandHeroBackground {
            id: hero1
            Layout.fillWidth: true
            overlayOpacity: 0.78
            Item {
                anchors.fill: parent
                implicitHeight: Math.max(220, heroColumn.implicitHeight + 56)
                ColumnLayout {
                    id: heroColumn
                    anchors.fill: parent
                    anchors.margins: 28
                    HeroShadow {
                        id: taglineShadow
                        Layout.fillWidth: true
                        DisplayText { width: parent.width; text: BrandInfo.tagline; size: 30; color: Theme.onHero }
                    }
                    HeroShadow {
                        id: descriptionShadow
                        Layout.fillWidth: true
                        BodyText { width: parent.width; text: BrandInfo.description; color: Qt.rgba(1, 1, 1, 0.95); size: 14.5; lineHeightFactor: 1.5 }
                    }
                    OrderButton { label: "Bestel " + BrandInfo.name; filled: false }
                }
            }
        }
        BrandHeroBackground {
            id: hero2
            Layout.fillWidth: true
            radius: 20
            overlayOpacity: 0.7
            imageUrl: Qt.resolvedUrl("../sample.png")
            Item {
                implicitHeight: 160
                HeroShadow {
                    id: greetingShadow
                    x: 24; y: 24
                    DisplayText { text: "Hallo, Jan"; size: 28; color: Theme.onHero }
                }
            }
        }
        BrandHeroBackground {
            id: hero3
            Layout.fillWidth: true
            overlayOpacity: 0.2
            imageUrl: "file:///nonexistent/hero.jpg"
            Item { implicitHeight: 80 }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 12
            OrderButton { label: "Bestel " + BrandInfo.name; filled: true }
            OrderButton { label: "Verleng toegang"; filled: false }
        }
    }
}
