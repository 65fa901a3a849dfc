import QtQuick
import QtQuick.Templates as T
import Veltora

// An outlined text field with a floating label: the label sits inside while the field is empty
// and unfocused, and floats onto the outline otherwise. The outline is `border` 1.5, `accent` 2
// with focus, `danger` 1.5 with an error and no focus (`danger` 2 with both). The label is 13,
// weight 600, `inkMuted` in every state. The error text shows under the field, outside its
// outline: the background stops at the field (bottomInset), so the outline never grows around
// the message and the typed text stays where it was.
T.TextField {
    id: control

    property string label
    property string errorText
    property string leadingIcon
    // Items at the end inside the field, e.g. an IconButton that shows the password.
    property alias trailing: trailingRow.data

    // Taller for larger text; 56 at 100 %.
    readonly property real fieldHeight: Math.max(56, Math.ceil(contentHeight) + 32)
    // The floating label sits on the outline, half above it; what reaches beyond the 8 px that
    // the layout around a field leaves at 100 % is kept inside the field, above the outline.
    readonly property real labelOverhang: label !== ""
                                          ? Math.max(0, Math.ceil(floatingLabel.implicitHeight / 2) - 8)
                                          : 0
    readonly property bool hasError: errorText !== ""
    // Between the outline and the error text.
    readonly property real errorGap: 6
    readonly property real errorSpace: hasError ? errorGap + errorLabel.implicitHeight : 0
    readonly property bool floating: activeFocus || text !== "" || preeditText !== ""

    implicitWidth: 280
    implicitHeight: labelOverhang + fieldHeight + errorSpace
    leftPadding: leadingIcon !== "" ? 48 : 16
    rightPadding: 16 + (trailingRow.width > 0 ? trailingRow.width + 4 : 0)
    topPadding: labelOverhang
    topInset: labelOverhang
    bottomPadding: errorSpace
    bottomInset: errorSpace
    verticalAlignment: TextInput.AlignVCenter
    font: Theme.body(15, 400, Theme.textScale)
    color: Theme.ink
    selectionColor: Theme.primaryContainer
    selectedTextColor: Theme.ink
    placeholderTextColor: Theme.inkFaint
    Accessible.name: label
    Accessible.description: errorText

    // An id inside makes this item immediate; on a template without a style there is no
    // default item whose creation deferring would save.
    background: Item { // qmllint disable deferred-property-id
        Rectangle {
            anchors.fill: parent
            radius: 14
            color: Theme.surface
            border.color: control.activeFocus ? (control.hasError ? Theme.danger : Theme.accent)
                        : control.hasError ? Theme.danger : Theme.outline
            border.width: control.activeFocus ? 2 : 1.5
        }
        AppIcon {
            visible: control.leadingIcon !== ""
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            name: control.leadingIcon
            size: 22
            color: control.activeFocus ? Theme.accent : Theme.inkMuted
        }
        // The label, with a white patch that interrupts the outline behind it while floating.
        Rectangle {
            x: control.floating ? 12 : control.leftPadding - 4
            y: control.floating ? -height / 2 : (parent.height - height) / 2
            width: floatingLabel.implicitWidth + 8
            height: floatingLabel.implicitHeight
            color: control.floating ? Theme.surface : "transparent"
            visible: control.label !== ""

            Behavior on x { NumberAnimation { duration: 120 } }
            Behavior on y { NumberAnimation { duration: 120 } }

            Text {
                id: floatingLabel
                objectName: "fieldLabel"
                x: 4
                text: control.label
                textFormat: Text.PlainText
                font: Theme.body(13, 600, Theme.textScale)
                color: Theme.inkMuted
                Accessible.ignored: true
            }
        }
    }

    BodyText {
        id: errorLabel
        objectName: "errorLabel"
        visible: control.hasError
        x: 16
        y: control.labelOverhang + control.fieldHeight + control.errorGap
        width: control.width - 32
        text: control.errorText
        size: 12
        color: Theme.danger
        Accessible.ignored: true
    }

    Row {
        id: trailingRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        y: control.labelOverhang + (control.fieldHeight - height) / 2
        spacing: 4
    }
}
