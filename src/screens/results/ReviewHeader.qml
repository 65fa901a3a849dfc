import QtQuick
import QtQuick.Layouts
import Veltora

// The top of the review list: the heading, practising the wrong questions again, the filter with
// its counts and, when nothing passes the filter, a card saying so.
PageBody {
    id: header

    required property ReviewScreenState screen

    maxWidth: 820
    leftPadding: 16
    rightPadding: 16
    topPadding: Breakpoints.isWide(Window.width) ? 24 : 16
    bottomPadding: 0

    PageHeader {
        Layout.fillWidth: true
        title: "Antwoorden"
        subtitle: header.screen.subtitle
    }

    OutlinedButton {
        objectName: "reviewRedo"
        Layout.alignment: Qt.AlignLeft
        visible: header.screen.canRedo
        Layout.maximumWidth: header.availableWidth
        text: "Oefen de foute vragen opnieuw"
        iconName: "replay"
        busy: header.screen.redoing
        onClicked: header.screen.redo()
    }

    SegmentedControl {
        objectName: "reviewFilter"
        Layout.alignment: Qt.AlignLeft
        Layout.maximumWidth: header.availableWidth
        showsCheck: false
        model: header.screen.segments
        currentIndex: header.screen.filterIndex
        onActivated: (index) => header.screen.filterIndex = index
    }

    AppCard {
        objectName: "emptySelection"
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: header.screen.empty

        BodyText {
            Layout.fillWidth: true
            text: "Geen vragen in deze selectie."
            color: Theme.inkFaint
        }
    }
}
