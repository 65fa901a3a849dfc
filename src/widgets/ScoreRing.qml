import QtQuick
import Veltora

// The circular score: the arc runs up to the clamped percentage over 900 ms (ease-out cubic),
// from 0 when first shown and from where it stands when the percentage changes. The colour
// follows `passed` alone.
Item {
    id: root

    property real percentage: 0
    property bool passed: false
    property real size: 160

    readonly property real target: WidgetRules.clampPercent(percentage)
    // The value currently drawn; ends at `target`.
    property real shown: 0
    readonly property string label: WidgetRules.roundPercent(shown) + "%"
    readonly property bool settled: !animation.running && shown === target

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Indicator
    Accessible.name: WidgetRules.roundPercent(target) + "%"

    function _runTo(value) {
        animation.stop();
        animation.from = shown;
        animation.to = value;
        animation.start();
    }

    onTargetChanged: _runTo(target)
    Component.onCompleted: _runTo(target)

    NumberAnimation {
        id: animation
        target: root
        property: "shown"
        duration: 900
        easing.type: Easing.OutCubic
    }

    RingPainter {
        anchors.fill: parent
        progress: root.shown / 100
        color: root.passed ? Theme.success : Theme.danger
        trackColor: Theme.hairline
    }
    DisplayText {
        objectName: "ringLabel"
        anchors.centerIn: parent
        // Inside the track (9 % of the size on either side) with room to spare: larger text
        // grows the figure up to that width, then it is drawn as large as fits.
        width: 0.72 * root.size
        horizontalAlignment: Text.AlignHCenter
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        text: root.label
        size: 0.24 * root.size
        wrapMode: Text.NoWrap
        Accessible.ignored: true
    }
}
