import QtQuick
import Veltora

// Starts the chosen session; busy while the start runs and while its quiz is open.
FilledButton {
    required property SetupScreenState setup

    objectName: "startButton"
    text: setup.exam ? "Start examen" : "Start oefening"
    iconName: "play_arrow"
    busy: setup.busy
    enabled: setup.canStart
    onClicked: setup.start()
}
