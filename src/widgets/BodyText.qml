import QtQuick
import Veltora
import QtQuick.Templates as T

// Ordinary text in Inter: only size, weight and colour vary.
T.Label {
    property real size: 14
    property int weight: 400

    color: Theme.ink
    font: Theme.body(size, weight)
    wrapMode: Text.Wrap
}
