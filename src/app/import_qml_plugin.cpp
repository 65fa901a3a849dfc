#include <QtQml/qqmlextensionplugin.h>

// The QML module lives in a static library; this pulls its plugin into the executable.
Q_IMPORT_QML_PLUGIN(VeltoraPlugin)
