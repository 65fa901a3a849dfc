import QtQuick
import Veltora

// The first page of the stack: the splash while the session restores itself, then the login
// page or the home page, switching whenever the session changes.
FocusScope {
    id: root

    readonly property url splashUrl: "qrc:/qt/qml/Veltora/widgets/BrandSplash.qml"
    readonly property url loginUrl: "qrc:/qt/qml/Veltora/screens/account/LoginScreen.qml"
    readonly property url homeUrl: "qrc:/qt/qml/Veltora/screens/account/HomeScreen.qml"
    // The shown page's room for its bottom bar, passed on to the transient messages.
    readonly property real toastClearance: page.item?.toastClearance ?? 0
    readonly property url pageUrl: Session.loading ? root.splashUrl
                                                   : Session.signedIn ? root.homeUrl : root.loginUrl

    // The navigator hears of the switch before the new page is made: what the old page started
    // stops acting, and the new page's state takes a handle of its own.
    function showPage() {
        if (String(page.source) === String(root.pageUrl))
            return
        Navigator.firstPageChanged()
        page.source = root.pageUrl
    }

    onPageUrlChanged: root.showPage()
    Component.onCompleted: root.showPage()

    Loader {
        id: page
        objectName: "rootPage"
        anchors.fill: parent
        focus: true
        // The page takes the keyboard as it appears (the login form puts it in its e-mail field).
        onLoaded: {
            item.focus = true
            ScreenReader.enterPage(page.item)
        }
    }
}
