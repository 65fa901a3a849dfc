// Runs the Qt Quick Tests in qml/ with the app's module, fonts and message services.

#include "app/dialogs.h"
#include "app/toasts.h"
#include "theme.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { registerFonts(); }
    void qmlEngineAvailable(QQmlEngine *engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    }

private:
    Toasts m_toasts{nullptr};
    Dialogs m_dialogs{nullptr};
};

QUICK_TEST_MAIN_WITH_SETUP(widgets, Setup)
#include "tst_widgets_qml.moc"
