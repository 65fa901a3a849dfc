import QtQuick
import QtTest
import Veltora

// An icon is drawn in its colour alone, follows a change of colour, and keeps its shape in an
// item of another shape.
Rectangle {
    id: scene
    width: 200
    height: 100
    color: "white"

    Component {
        id: iconComponent
        AppIcon { name: "check_circle"; size: 24 }
    }

    TestCase {
        name: "AppIcon"
        when: windowShown

        // Counts the grabbed pixels that the icon covers wholly and those it touches at all;
        // every touched pixel must be `tint` over the white scene.
        function coverage(image, width, height, tint) {
            let full = 0, touched = 0
            for (let x = 0; x < width; ++x) {
                for (let y = 0; y < height; ++y) {
                    const shade = Qt.rgba(image.red(x, y) / 255, image.green(x, y) / 255,
                                          image.blue(x, y) / 255, 1)
                    if (shade.r === 1 && shade.g === 1 && shade.b === 1)
                        continue
                    ++touched
                    // Over white, a partly covered pixel lies between white and the tint.
                    for (const channel of ["r", "g", "b"]) {
                        if (tint[channel] === 1)
                            compare(shade[channel], 1, `${channel} at ${x},${y}`)
                    }
                    if (Math.abs(shade.r - tint.r) < 0.02 && Math.abs(shade.g - tint.g) < 0.02
                            && Math.abs(shade.b - tint.b) < 0.02)
                        ++full
                }
            }
            return { full: full, touched: touched }
        }

        function test_tint_data() {
            return [
                { tag: "red", tint: Qt.rgba(1, 0, 0, 1) },
                { tag: "blue", tint: Qt.rgba(0, 0, 1, 1) },
                { tag: "teal", tint: Qt.rgba(0, 1, 1, 1) },
            ]
        }

        function test_tint(data) {
            const icon = createTemporaryObject(iconComponent, scene, { color: "black" })
            waitForRendering(icon)
            icon.color = data.tint
            waitForRendering(icon)
            const drawn = coverage(grabImage(icon), 24, 24, data.tint)
            verify(drawn.full > 20, `${drawn.full} pixels wholly in the colour`)
            verify(drawn.touched < 24 * 24, "the icon's background stays clear")
        }

        function test_wideItemCentresTheIcon() {
            const icon = createTemporaryObject(iconComponent, scene,
                                               { color: "red", width: 48, height: 24 })
            waitForRendering(icon)
            const image = grabImage(icon)
            const square = coverage(image, 48, 24, Qt.rgba(1, 0, 0, 1))
            verify(square.full > 20)
            // The picture is 24 wide in the middle: the outer twelve columns on each side are
            // clear.
            for (let y = 0; y < 24; ++y) {
                for (const x of [0, 11, 36, 47]) {
                    const clear = image.red(x, y) === 255 && image.green(x, y) === 255
                                  && image.blue(x, y) === 255
                    verify(clear, `clear at ${x},${y}`)
                }
            }
        }
    }
}
