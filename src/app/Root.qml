import QtQuick
import Veltora

// The first page of the stack: the splash while the session restores itself, then the login
// page or the home page, switching whenever the session changes.
Item {
    id: root

    readonly property url splashUrl: "qrc:/qt/qml/Veltora/widgets/BrandSplash.qml"
    readonly property url loginUrl: "qrc:/qt/qml/Veltora/screens/LoginScreen.qml"
    readonly property url homeUrl: "qrc:/qt/qml/Veltora/screens/HomeScreen.qml"

    Loader {
        id: page
        objectName: "rootPage"
        anchors.fill: parent
        focus: true
        source: Session.loading ? root.splashUrl : Session.signedIn ? root.homeUrl : root.loginUrl
    }
}
