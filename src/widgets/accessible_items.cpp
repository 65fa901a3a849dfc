#include "widgets/accessible_items.h"

#include <QAccessible>
#include <QMetaObject>
#include <QQuickItem>

#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <algorithm>
#include <cmath>

namespace {

bool isAccessible(const QQuickItem *item) {
    return item && QQuickItemPrivate::get(item)->isAccessible;
}

// A state set by the item's owner rather than by the student (a main subject's check box that
// follows its subjects, the quiz's flag, a header that folds) changes without telling the
// bridge; this tells it, so that the screen reader says the new state. (Qt 6.4 reports a toggle
// button as a check box, the one role of its bridge that carries a checked state.)
class StateRelay : public QObject {
    Q_OBJECT

public:
    StateRelay(QQuickItem *item, const char *signal, QAccessible::State changed)
        : QObject(item)
        , m_item(item)
        , m_changed(changed) {
        connect(item, signal, this, SLOT(relay()));
    }

    static QAccessible::State checkState() {
        QAccessible::State changed;
        changed.checked = true;
        changed.checkStateMixed = true;
        return changed;
    }
    static QAccessible::State expansion() {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        return changed;
    }

private slots:
    void relay() {
        QAccessibleStateChangeEvent event(m_item, m_changed);
        QAccessible::updateAccessibility(&event);
    }

private:
    QQuickItem *m_item;
    QAccessible::State m_changed;
};

// An item that folds something out and in (a header over a list) says so by a property
// `accessibleExpanded`; Qt Quick has no attached property for it.
constexpr const char *kExpandedProperty = "accessibleExpanded";

class AccessibleItem : public QAccessibleQuickItem {
public:
    explicit AccessibleItem(QQuickItem *item)
        : QAccessibleQuickItem(item) {
        if (item->metaObject()->indexOfSignal("checkStateChanged()") >= 0)
            new StateRelay(item, SIGNAL(checkStateChanged()), StateRelay::checkState());
        else if (role() == QAccessible::CheckBox &&
                 item->metaObject()->indexOfSignal("checkedChanged()") >= 0)
            new StateRelay(item, SIGNAL(checkedChanged()), StateRelay::checkState());
        if (item->metaObject()->indexOfSignal("accessibleExpandedChanged()") >= 0)
            new StateRelay(item, SIGNAL(accessibleExpandedChanged()), StateRelay::expansion());
        QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
            QAccessible::State changed;
            changed.disabled = true;
            QAccessibleStateChangeEvent event(item, changed);
            QAccessible::updateAccessibility(&event);
        });
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        // `enabled` of a Qt Quick item is already the effective one: a control inside a
        // disabled pane is disabled too.
        if (!item()->isEnabled())
            state.disabled = true;
        // A control that never takes the focus (a scroll bar) is no place a screen reader can
        // put it either.
        const QVariant policy = item()->property("focusPolicy");
        if (policy.isValid() && policy.toInt() == Qt::NoFocus)
            state.focusable = false;
        // A control whose work is under way (a button that keeps the focus while it waits) says so.
        if (item()->property("busy").toBool())
            state.busy = true;
        if (const QVariant expanded = item()->property(kExpandedProperty); expanded.isValid()) {
            state.expandable = true;
            state.expanded = expanded.toBool();
            state.collapsed = !state.expanded;
        }
        // A combo box opens a list: say so, and whether it is open.
        if (role() == QAccessible::ComboBox) {
            state.expandable = true;
            // `down` without `pressed` is an open list. (The popup itself is not asked: while
            // the box goes, this is read after its popup is gone.)
            state.expanded =
                item()->property("down").toBool() && !item()->property("pressed").toBool();
            state.collapsed = !state.expanded;
        }
        return state;
    }

    // Qt 6.4 reads a range from properties named as Qt Quick Controls 1 named them; the
    // controls of today call them `from` and `to`.
    QVariant minimumValue() const override {
        return rangeEnd("from", &QAccessibleQuickItem::minimumValue);
    }
    QVariant maximumValue() const override {
        return rangeEnd("to", &QAccessibleQuickItem::maximumValue);
    }

    // A value set by a screen reader counts as a move of the student's, as a key's does, so that
    // the control's owner hears of it (a slider reports `moved`, not every change of its value).
    void setCurrentValue(const QVariant &value) override {
        const QVariant from = item()->property("from");
        const QVariant to = item()->property("to");
        if (!from.isValid() || !to.isValid()) {
            QAccessibleQuickItem::setCurrentValue(value);
            return;
        }
        const double low = std::min(from.toDouble(), to.toDouble());
        const double high = std::max(from.toDouble(), to.toDouble());
        double wanted = std::clamp(value.toDouble(), low, high);
        if (const double step = item()->property("stepSize").toDouble(); step > 0)
            wanted = std::clamp(low + std::round((wanted - low) / step) * step, low, high);
        item()->setProperty("value", wanted);
        if (item()->metaObject()->indexOfSignal("moved()") >= 0)
            QMetaObject::invokeMethod(item(), "moved");
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value && hidesText())
            return maskedText();
        const QString text = QAccessibleQuickItem::text(kind);
        // Qt 6.4 hides the name of a field that hides its text, name and all. The field's
        // label says nothing of what is typed: a styled field (AppTextField) is named by it.
        if (kind == QAccessible::Name && text.isEmpty() && state().passwordEdit)
            return item()->property("label").toString();
        return text;
    }

    // Qt 6.4 gives any client of the bus the typed text of a field that hides it. What is
    // read of such a field is what the student sees: its masking characters. (Qt's own
    // reading by word, line and character works on text() and characterCount() below.)
    QString text(int startOffset, int endOffset) const override {
        if (!hidesText())
            return QAccessibleQuickItem::text(startOffset, endOffset);
        return maskedText().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override {
        return hidesText() ? int(maskedText().size()) : QAccessibleQuickItem::characterCount();
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                             int *end) const override {
        return hidesText()
                   ? QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end)
                   : QAccessibleQuickItem::textBeforeOffset(offset, boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                            int *end) const override {
        return hidesText() ? QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end)
                           : QAccessibleQuickItem::textAfterOffset(offset, boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start,
                         int *end) const override {
        return hidesText() ? QAccessibleTextInterface::textAtOffset(offset, boundary, start, end)
                           : QAccessibleQuickItem::textAtOffset(offset, boundary, start, end);
    }

private:
    bool hidesText() const { return QAccessibleQuickItem::state().passwordEdit; }
    QString maskedText() const { return item()->property("displayText").toString(); }

    QVariant rangeEnd(const char *property,
                      QVariant (QAccessibleQuickItem::*fallback)() const) const {
        const QVariant value = item()->property(property);
        return value.isValid() ? value : (this->*fallback)();
    }
};

QAccessibleInterface *quickItemFactory(const QString &className, QObject *object) {
    if (className != QLatin1String("QQuickItem"))
        return nullptr;
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!isAccessible(item))
        return nullptr;
    return new AccessibleItem(item);
}

} // namespace

namespace AccessibleItems {

void install() {
    // Factories installed later are asked first, so this one comes before Qt Quick's own.
    QAccessible::installFactory(quickItemFactory);
}

void presentAlert(QQuickItem *alert) {
    if (!QAccessible::isActive() || !isAccessible(alert) || !alert->isVisible())
        return;
    QAccessibleEvent event(alert, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

} // namespace AccessibleItems

#include "accessible_items.moc"
