import QtQuick
import Veltora

// A thin bar of `correct` out of `total`: a success part and a dangerSoft rest (hairline when
// there are no questions), in proportion to their integer weights, clipped to the rounded ends.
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

    ScoreBarPainter {
        objectName: "scoreBarPainter"
        anchors.fill: parent
        radius: 4
        correctWidth: root.correctWidth
        correctColor: Theme.success
        restColor: root.weights.rest === 0 ? "transparent"
                 : root.weights.restIsEmpty ? Theme.hairline : Theme.dangerSoft
    }
}
