#pragma once

// What QML tells the screen reader beyond what the accessibility bridge sends by itself: an alert
// that appears in place (an error box, a transient message, the verdict on an answer), and the
// page that just opened.

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

class ScreenReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ScreenReader(QObject *parent = nullptr);

    // Has the screen reader present `alert` now: an item with the alert role whose name is the
    // message. The keyboard focus stays where it is.
    Q_INVOKABLE void present(QQuickItem *alert);

    // A page has opened: unless a control inside it has the keyboard focus already, the focus
    // goes to the page's first control, so that the student hears the page's name and where
    // they are rather than a nameless container.
    Q_INVOKABLE void enterPage(QQuickItem *page);
};
