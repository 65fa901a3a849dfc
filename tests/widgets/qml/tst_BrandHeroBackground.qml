import QtQuick
import QtTest
import Veltora

// The brand hero makes its photo's item only when there is a photo to show.
Item {
    id: scene
    width: 600
    height: 300

    Component {
        id: heroComponent
        BrandHeroBackground {
            width: 500
            height: 200
        }
    }

    TestCase {
        name: "BrandHeroBackground"
        when: windowShown

        function test_photo_data() {
            return [
                { tag: "no photo", url: "", made: false, status: RoundedImageItem.Null },
                { tag: "photo", url: Qt.resolvedUrl("../../gallery/sample.png"), made: true,
                  status: RoundedImageItem.Ready },
            ];
        }

        function test_photo(data) {
            const hero = createTemporaryObject(heroComponent, scene, { imageUrl: data.url });
            verify(hero);
            compare(hero.photo !== null, data.made);
            tryCompare(hero, "photoStatus", data.status);
        }
    }
}
