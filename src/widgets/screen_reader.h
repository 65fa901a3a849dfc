#pragma once

// What QML tells the screen reader beyond what the accessibility bridge sends by itself: an alert
// that appears in place (an error box, a transient message, the verdict on an answer), and the
// page that just opened.

#include <QHash>
#include <QObject>
#include <QPointer>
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
    // Back on a page that another covered, the control the student left it from has the focus
    // again (see leavePage) while it is still there to take it.
    Q_INVOKABLE void enterPage(QQuickItem *page);

    // Another page is about to cover `page`: remembers the control inside it that has the focus.
    Q_INVOKABLE void leavePage(QQuickItem *page);

    // Puts `item` right after (before) its sibling in the order of siblings, which is the order
    // of the Tab chain and of a screen reader's reading, not of the drawing. For the rows of a
    // view that reuses them, whose place among siblings says nothing of their index.
    Q_INVOKABLE static void placeAfter(QQuickItem *item, QQuickItem *sibling);
    Q_INVOKABLE static void placeBefore(QQuickItem *item, QQuickItem *sibling);

    // The text a screen reader reads for a rich text: no markup, entities as the characters they
    // stand for ("&amp;" is "&").
    Q_INVOKABLE static QString plainText(const QString &richText);

private:
    // Per covered page, the control that had the focus when it was covered.
    QHash<const QQuickItem *, QPointer<QQuickItem>> m_left;
};
