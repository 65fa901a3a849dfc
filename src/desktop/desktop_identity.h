#pragma once

// How the desktop knows this program: one reverse-DNS application id per brand, used as the
// application name, the desktop entry's name, the icon's name and the window's app id, so that
// launchers and window managers match the running window to its entry and icon.

#include <QString>

struct Brand;

namespace DesktopIdentity {

// "nl.veltora.{brand key}".
QString applicationId(const Brand &brand);

// Sets the application's names before anything asks for a folder or a setting: no organisation
// and the application id as the name, so the data folder is ~/.local/share/{id} and the
// configuration folder ~/.config/{id}; the desktop file name; and the brand's mark as the
// window icon for runs from the build folder, where no icon theme knows the id.
void apply(const Brand &brand);

} // namespace DesktopIdentity
