import QtQuick
import QtTest
import Veltora

Item {
    id: scene
    width: 400
    height: 300

    Component {
        id: screenComponent
        Item { anchors.fill: parent }
    }
    SignalSpy {
        id: handled
        target: BrandInfo
        signalName: "orderPageHandled"
    }

    TestCase {
        name: "BrandInfo"
        when: windowShown

        function init() {
            Toasts.hide();
            handled.clear();
        }

        function test_brandOfTheBuild() {
            compare(BrandInfo.name, "Solvinaro");
            compare(BrandInfo.logoSource, "qrc:/assets/brands/solvina_logo.png");
            compare(BrandInfo.markSource, "qrc:/assets/brands/solvina_mark.png");
            verify(BrandInfo.orderUrl.endsWith("/Solvinaro/home/products?languageCode=NL"));
        }

        // The offscreen platform has no browser to start, so every launch here fails.
        function test_failedLaunchGivesTheAddress() {
            ignoreWarning(/does not support/);
            const screen = createTemporaryObject(screenComponent, scene);
            BrandInfo.openOrderPage(screen);
            handled.wait();
            compare(handled.signalArguments[0][0], false);
            verify(Toasts.visible);
            compare(Toasts.text, "Kon de website niet openen. Ga naar " + BrandInfo.orderUrl);
        }

        function test_noMessageWhenTheScreenIsGone() {
            ignoreWarning(/does not support/);
            const screen = createTemporaryObject(screenComponent, scene);
            BrandInfo.openOrderPage(screen);
            screen.visible = false;
            handled.wait();
            compare(handled.signalArguments[0][0], false);
            verify(!Toasts.visible);
        }
    }
}
