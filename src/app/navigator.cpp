#include "app/navigator.h"

#include "base/log.h"
#include "theme.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QQmlEngine>

#include <qcorosignal.h>

namespace {
QPointer<Navigator> s_instance;

// Where each page's QML file lives inside the module: the feature folder under screens/.
const QHash<QString, QString> &knownFolders() {
    static const QHash<QString, QString> folders{
        {QStringLiteral("LoginScreen"), QStringLiteral("screens/account")},
        {QStringLiteral("HomeScreen"), QStringLiteral("screens/account")},
        {QStringLiteral("SetupScreen"), QStringLiteral("screens/setup")},
        {QStringLiteral("QuizScreen"), QStringLiteral("screens/quiz")},
        {QStringLiteral("ResultScreen"), QStringLiteral("screens/results")},
        {QStringLiteral("ReviewScreen"), QStringLiteral("screens/results")},
    };
    return folders;
}
} // namespace

// A stacked page and the signal its waiter listens for.
class StackedPage : public QObject {
    Q_OBJECT
public:
    QString name;
    QVariantMap properties;
    bool released = false;
signals:
    void removed();
};

struct Navigator::Page : StackedPage {};

bool PageHandle::isShown() const {
    if (!m_stacked)
        return true;
    const auto page = m_page.lock();
    return page && !page->released;
}

Navigator::Navigator(QObject *parent)
    : QObject(parent) {
    s_instance = this;
}

Navigator::~Navigator() {
    // A waiter resumes through a queued call; no event loop may come after this (the
    // application is closing), so deliver those calls now rather than leave waiters suspended:
    // for the pages still stacked and for those that left just before.
    const auto stacked = std::exchange(m_pages, {});
    for (auto it = stacked.rbegin(); it != stacked.rend(); ++it)
        release(*it);
    for (const auto &released : std::exchange(m_released, {})) {
        if (const auto page = released.lock())
            QCoreApplication::sendPostedEvents(page.get(), QEvent::MetaCall);
    }
}

Navigator *Navigator::instance() {
    return s_instance;
}

Navigator *Navigator::create(QQmlEngine *engine, QJSEngine *) {
    // A scene shown without the application's services (a test of one view) gets its own.
    if (!instance())
        return new Navigator(engine);
    auto *navigator = instance();
    QQmlEngine::setObjectOwnership(navigator, QQmlEngine::CppOwnership);
    return navigator;
}

QString Navigator::urlOf(const QString &page) {
    if (page.contains(QLatin1Char(':')))
        return page; // already a URL (pages that tests bring along)
    // A name missing from the table (a test's stand-in page) keeps the plain screens/ folder.
    const QString folder = knownFolders().value(page, QStringLiteral("screens"));
    return QStringLiteral("qrc:/qt/qml/Veltora/%1/%2.qml").arg(folder, page);
}

QCoro::Task<void> Navigator::push(QString page, QVariantMap properties) {
    auto entry = std::make_shared<Page>();
    entry->name = page;
    entry->properties = properties;
    m_pages.append(entry);
    // Page names only: the properties may carry a test's questions.
    qCDebug(lcApp) << "push" << page << "to depth" << depth();
    // A stacked page may draw with faces the first screens do not register.
    registerFonts();
    auto outer = std::exchange(m_creating, entry);
    emit pushRequested(urlOf(page), properties);
    m_creating = std::move(outer);
    emit depthChanged();
    co_await qCoro(static_cast<StackedPage *>(entry.get()), &StackedPage::removed);
}

void Navigator::replaceTop(const QString &page, const QVariantMap &properties) {
    if (m_pages.isEmpty())
        return;
    auto old = m_pages.takeLast();
    auto entry = std::make_shared<Page>();
    entry->name = page;
    entry->properties = properties;
    m_pages.append(entry);
    qCDebug(lcApp) << "replace" << old->name << "by" << page;
    auto outer = std::exchange(m_creating, entry);
    emit replaceRequested(urlOf(page), properties);
    m_creating = std::move(outer);
    release(old);
}

void Navigator::pop() {
    if (m_pages.isEmpty())
        return;
    auto old = m_pages.takeLast();
    qCDebug(lcApp) << "pop" << old->name;
    emit popRequested();
    emit depthChanged();
    release(old);
}

void Navigator::popToFirst() {
    if (m_pages.isEmpty())
        return;
    auto removed = std::exchange(m_pages, {});
    qCDebug(lcApp) << "pop" << removed.size() << "pages to the first";
    emit popToFirstRequested();
    emit depthChanged();
    // Release from the top down, so that each waiter sees the screens above it already gone.
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
        release(*it);
}

PageHandle Navigator::currentPage() {
    if (m_creating)
        return PageHandle(std::static_pointer_cast<const StackedPage>(m_creating));
    if (!m_first)
        m_first = std::make_shared<Page>();
    return PageHandle(std::static_pointer_cast<const StackedPage>(m_first));
}

PageHandle Navigator::pageBeingCreated() {
    return instance() ? instance()->currentPage() : PageHandle();
}

void Navigator::firstPageChanged() {
    if (!m_first)
        return;
    m_first->released = true;
    m_first.reset();
}

QString Navigator::topPage() const {
    return m_pages.isEmpty() ? QString() : m_pages.last()->name;
}

QVariantMap Navigator::topProperties() const {
    return m_pages.isEmpty() ? QVariantMap() : m_pages.last()->properties;
}

void Navigator::release(const std::shared_ptr<Page> &page) {
    if (page->released)
        return;
    page->released = true;
    m_released.removeIf([](const std::weak_ptr<Page> &left) { return left.expired(); });
    m_released.append(page);
    emit page->removed();
}

#include "navigator.moc"
