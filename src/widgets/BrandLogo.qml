import QtQuick
import QtQuick.Window
import Veltora

// The brand's wide logo at `height`; the width follows from the image's proportions.
Image {
    source: BrandInfo.logoSource
    height: 30
    width: implicitHeight > 0 ? height * implicitWidth / implicitHeight : 0
    sourceSize.height: Math.ceil(height * Screen.devicePixelRatio)
    fillMode: Image.PreserveAspectFit
    smooth: true
    mipmap: true
    Accessible.role: Accessible.Graphic
    Accessible.name: BrandInfo.name
}
