import QtQuick
import QtQuick.Layouts
import Veltora

Rectangle {
    color: Theme.pageBackground
    implicitHeight: body.implicitHeight
    readonly property bool ready: hero1.photoSettled && hero2.photoSettled && hero3.photoSettled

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
                implicitHeight: 220
                ColumnLayout {
                    anchors.fill: parent
                    anchors.margins: 28
                    DisplayText { Layout.fillWidth: true; text: BrandInfo.tagline; size: 30; color: Theme.white }
                    BodyText { Layout.fillWidth: true; text: BrandInfo.description; color: Theme.white; opacity: 0.9 }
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
                DisplayText { x: 24; y: 24; text: "Hallo, Jan"; size: 28; color: Theme.white }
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
