#pragma once

// The result page's offer to practise its weakest subject at once: "Oefen {X}" opens the setup
// screen of the result's product on that one subject. It is offered only while the account
// still has the product and the subject is found, by its id, in the product's subject tree.

#include "api/models.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcorotask.h>

#include <optional>

class SubjectPractice : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool available READ available NOTIFY changed)
    Q_PROPERTY(QString label READ label NOTIFY changed)

public:
    explicit SubjectPractice(QObject *parent = nullptr);
    ~SubjectPractice() override;

    // The result's product and the subject to offer; looks the subject up in the product's tree
    // when the account has the product. A new offer replaces the last.
    void offer(qint64 productId, std::optional<SubjectResult> subject);

    bool available() const { return m_found; }
    QString label() const;

    // Opens the setup screen for the offered subject.
    Q_INVOKABLE void open();
    QCoro::Task<void> _open();
    // The product's tree is being read for the last offer.
    bool looking() const { return m_looking; }

signals:
    void changed();

private:
    std::optional<Product> m_product;
    std::optional<SubjectResult> m_subject;
    bool m_found = false;
    bool m_looking = false;
    int m_generation = 0;

    QCoro::Task<void> find(int generation);
};
