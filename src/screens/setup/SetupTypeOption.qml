import QtQuick
import QtQuick.Layouts
import Veltora

// One session type: an icon with a title and a subtitle, beside them on wide windows and above
// them otherwise. The chosen one is drawn in the accent colours.
ChoiceButton {
    id: control

    property string title
    property string subtitle
    property string iconName
    readonly property bool wide: Breakpoints.isWide(Window.width)
    // The width its title needs on one line.
    readonly property real titleWidth: titleText.implicitWidth + leftPadding + rightPadding

    opacity: enabled ? 1 : 0.45
    padding: 14
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    Accessible.name: title
    Accessible.description: subtitle

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: GridLayout { // qmllint disable deferred-property-id
        columns: control.wide ? 2 : 1
        columnSpacing: 12
        rowSpacing: 8

        AppIcon {
            Layout.alignment: control.wide ? Qt.AlignVCenter : Qt.AlignLeft
            name: control.iconName
            size: 28
            color: control.chosen ? Theme.accentDark : Theme.inkMuted
            Behavior on color {
                ColorAnimation {
                    duration: 150
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2

            BodyText {
                id: titleText
                Layout.fillWidth: true
                text: control.title
                size: 15
                weight: 700
            }
            BodyText {
                Layout.fillWidth: true
                text: control.subtitle
                size: 12
                color: Theme.inkMuted
            }
        }
    }

    background: Rectangle {
        radius: 16
        color: control.chosen ? Theme.accentSoft : Theme.surface
        border.color: control.visualFocus ? Theme.accentDark : control.chosen ? Theme.accent
                                                                               : Theme.border
        border.width: control.chosen || control.visualFocus ? 1.5 : 1
        Behavior on color {
            ColorAnimation {
                duration: 150
            }
        }
        Behavior on border.color {
            ColorAnimation {
                duration: 150
            }
        }
    }
}
