import QtQuick
import Veltora

BrandSplash {
    implicitHeight: 640
}
