import QtQuick
import Veltora

// A thin bar of `correct` out of `total`: a success part and a dangerSoft rest (hairline when
// there are no questions), in proportion to their integer weights.
Item {
    id: root

    property int correct: 0
    property int total: 0

    readonly property var weights: WidgetRules.scoreBarWeights(correct, total)
    // On whole pixels: an edge that falls on half a pixel was drawn on one side or the other
    // depending on what else the frame redrew.
    readonly property real correctWidth: weights.correct === 0 ? 0
        : Math.round(width * weights.correct / (weights.correct + weights.rest))

    implicitWidth: 120
    implicitHeight: 7
    Accessible.role: Accessible.ProgressBar
    Accessible.name: correct + " van " + total + " goed"

    // The rest fills the whole rounded bar; the correct part lies over its start.
    Rectangle {
        anchors.fill: parent
        radius: 4
        visible: root.weights.rest > 0
        color: root.weights.restIsEmpty ? Theme.hairline : Theme.dangerSoft
    }
    Rectangle {
        width: root.correctWidth
        height: parent.height
        radius: 4
        visible: root.weights.correct > 0
        color: Theme.success

        // Square inner end where the rest continues.
        Rectangle {
            anchors.right: parent.right
            width: Math.min(4, parent.width / 2)
            height: parent.height
            visible: root.weights.rest > 0
            color: Theme.success
        }
    }
}
