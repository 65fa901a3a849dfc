import QtQuick
import QtQuick.Window
import Veltora

// The brand's square mark, `size` × `size`.
Image {
    property real size: 48

    source: BrandInfo.markSource
    width: size
    height: size
    sourceSize.width: Math.ceil(size * Screen.devicePixelRatio)
    sourceSize.height: Math.ceil(size * Screen.devicePixelRatio)
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    Accessible.role: Accessible.Graphic
    Accessible.name: BrandInfo.name
}
