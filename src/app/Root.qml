import QtQuick
import Veltora

// The first page of the stack: the splash while the session restores itself, then the login
// page or the home page, switching whenever the session changes.
Item {
    id: root

    readonly property url splashUrl: ModuleFiles.firstExisting(["widgets/BrandSplash.qml", "brand/BrandSplash.qml", "app/StartSplash.qml"])
    readonly property url loginUrl: ModuleFiles.firstExisting(["screens/LoginScreen.qml", "app/RootLoginPlaceholder.qml"])
    readonly property url homeUrl: ModuleFiles.firstExisting(["screens/HomeScreen.qml", "app/RootHomePlaceholder.qml"])

    Loader {
        id: page
        objectName: "rootPage"
        anchors.fill: parent
        focus: true
        source: Session.loading ? root.splashUrl : Session.signedIn ? root.homeUrl : root.loginUrl
    }
}
