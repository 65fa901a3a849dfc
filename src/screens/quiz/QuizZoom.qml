import QtQuick
import Veltora
import QtQuick.Templates as T

// The question's picture in a dialog of its own, to zoom (wheel, pinch, double tap) and pan.
// Closes like every dialog, and when the quiz asks everything above it to close.
T.Popup {
    id: popup

    property string source
    property real zoom: 1

    readonly property real maxZoom: 5

    function zoomTo(value, px, py) {
        const next = Math.max(1, Math.min(maxZoom, value));
        const factor = next / zoom;
        const cx = flick.contentX, cy = flick.contentY;
        zoom = next;
        flick.contentX = Math.max(0, (cx + px) * factor - px);
        flick.contentY = Math.max(0, (cy + py) * factor - py);
        flick.returnToBounds();
    }

    parent: T.Overlay.overlay
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? (parent.height - height) / 2 : 0
    width: parent ? parent.width - 48 : 400
    height: parent ? parent.height - 48 : 400
    modal: true
    focus: true
    padding: 8
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
    onOpened: zoom = 1

    T.Overlay.modal: Rectangle { color: Qt.rgba(0.08, 0.09, 0.16, 0.6) }

    background: Rectangle {
        radius: 20
        color: Theme.paper
    }

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    contentItem: Item { // qmllint disable deferred-property-id
        focus: true
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal) {
                popup.zoomTo(popup.zoom * 1.25, flick.width / 2, flick.height / 2);
                event.accepted = true;
            } else if (event.key === Qt.Key_Minus) {
                popup.zoomTo(popup.zoom / 1.25, flick.width / 2, flick.height / 2);
                event.accepted = true;
            }
        }

        Flickable {
            id: flick
            anchors.fill: parent
            clip: true
            contentWidth: width * popup.zoom
            contentHeight: height * popup.zoom
            boundsBehavior: Flickable.StopAtBounds

            Image {
                width: flick.contentWidth
                height: flick.contentHeight
                source: popup.source
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 2400
                asynchronous: true
                smooth: true
                Accessible.role: Accessible.Graphic
                Accessible.name: "Afbeelding bij de vraag"
            }

            WheelHandler {
                acceptedDevices: PointerDevice.Mouse | PointerDevice.TouchPad
                onWheel: (event) => popup.zoomTo(popup.zoom * (event.angleDelta.y > 0 ? 1.2 : 1 / 1.2),
                                                 point.position.x - flick.contentX,
                                                 point.position.y - flick.contentY)
            }
            TapHandler {
                onDoubleTapped: (eventPoint) => popup.zoomTo(popup.zoom > 1 ? 1 : 2.5,
                                                             eventPoint.position.x - flick.contentX,
                                                             eventPoint.position.y - flick.contentY)
            }
            PinchHandler {
                target: null
                property real startZoom: 1
                onActiveChanged: if (active) startZoom = popup.zoom
                onActiveScaleChanged: popup.zoomTo(startZoom * activeScale,
                                                   centroid.position.x - flick.contentX,
                                                   centroid.position.y - flick.contentY)
            }
        }
        IconButton {
            anchors.top: parent.top
            anchors.right: parent.right
            iconName: "close"
            tooltip: "Sluiten"
            color: Theme.ink
            onClicked: popup.close()
        }
    }

    Connections {
        target: Dialogs
        function onCloseAllRequested() { popup.close(); }
    }
}
