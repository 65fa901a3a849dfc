/*
 * Connects the view to SetupRules and to the service. componentComplete fixes the initial mode
 * from the inputs and starts _load, whose tree setTree publishes; until then the getters that need
 * a tree answer with zero, false or an empty value. Changes of the choice go into m_rules and end
 * in redraw, which makes the view read the properties again. _start sends a copy of the choice and
 * opens the quiz. Both coroutines check after a wait that this object still exists and its page is
 * shown before they touch a member.
 */
#include "screens/setup/setup_screen.h"

#include "api/api_exception.h"
#include "app/error_text.h"
#include "app/navigator.h"
#include "app/toasts.h"
#include "base/detached.h"
#include "state/session.h"

#include <QPointer>
#include <QVariantMap>

SetupScreenState::SetupScreenState(QObject *parent)
    : QObject(parent) {}

SetupScreenState::~SetupScreenState() = default;

void SetupScreenState::setProduct(const QVariant &product) {
    m_product = product.value<Product>();
    emit inputsChanged();
}

void SetupScreenState::setOpenAsExam(bool openAsExam) {
    m_openAsExam = openAsExam;
    emit inputsChanged();
}

void SetupScreenState::componentComplete() {
    // A second run would replace m_rules, and with it the student's choice.
    if (m_started)
        return;
    m_started = true;
    // Taken while the page is being created; _load and _start later ask this handle whether the
    // page is still shown.
    m_page = Navigator::pageBeingCreated();
    // Built here because product and openAsExam are set only after the constructor has run.
    m_rules = SetupRules(m_openAsExam, m_product.canDoExam);
    runDetached(_load(), "loading the subjects");
}

bool SetupScreenState::canDoExam() const {
    return m_tree && m_tree->canDoExam;
}

bool SetupScreenState::needsMainPick() const {
    return m_tree && SetupRules::needsMainPick(*m_tree);
}

int SetupScreenState::mainSubjectCount() const {
    return m_tree ? int(m_tree->mainSubjects.size()) : 0;
}

qint64 SetupScreenState::examQuestionLimit() const {
    return m_tree ? m_tree->limits.examQuestions : 0;
}

qint64 SetupScreenState::maxSecondsPerQuestion() const {
    return m_tree ? m_tree->limits.maxSecondsPerQuestion : 0;
}

namespace {
QVariantList toList(const QList<qint64> &ids) {
    QVariantList list;
    for (qint64 id : ids)
        list.append(id);
    return list;
}
} // namespace

QVariantList SetupScreenState::selectedIds() const {
    return toList(m_rules.selected);
}

QVariantList SetupScreenState::expandedIds() const {
    return toList(m_rules.expanded);
}

QVariantList SetupScreenState::mainCheckStates() const {
    QVariantList states;
    if (!m_tree)
        return states;
    for (const auto &main : m_tree->mainSubjects) {
        // Mapped case by case, so the numbers the view gets are Qt's own and do not depend on the
        // order of Check.
        switch (m_rules.mainCheckState(main)) {
        case SetupRules::Check::Unchecked:
            states.append(int(Qt::Unchecked));
            break;
        case SetupRules::Check::Mixed:
            states.append(int(Qt::PartiallyChecked));
            break;
        case SetupRules::Check::Checked:
            states.append(int(Qt::Checked));
            break;
        }
    }
    return states;
}

QVariant SetupScreenState::examMainId() const {
    // No pick becomes an invalid QVariant, which QML sees as undefined, so it cannot be taken for
    // an id.
    return m_rules.examMainId ? QVariant(*m_rules.examMainId) : QVariant();
}

qint64 SetupScreenState::available() const {
    return m_tree ? m_rules.available(*m_tree) : 0;
}

qint64 SetupScreenState::maxQuestions() const {
    return m_tree ? m_rules.maxQuestions(*m_tree) : 0;
}

qint64 SetupScreenState::questionCount() const {
    return m_tree ? m_rules.questionCount(*m_tree) : 0;
}

qint64 SetupScreenState::examQuestions() const {
    return m_tree ? m_rules.examQuestions(*m_tree) : 0;
}

bool SetupScreenState::canStart() const {
    return m_tree && m_rules.canStart(*m_tree);
}

QString SetupScreenState::summaryText() const {
    return m_tree ? m_rules.summaryText(*m_tree) : QString();
}

void SetupScreenState::chooseExam(bool exam) {
    if (!m_tree)
        return;
    m_rules.chooseExam(exam, *m_tree);
    redraw();
}

void SetupScreenState::pickExamMain(qint64 mainSubjectId) {
    // The id is stored without a look at the tree. Where a pick is needed, an id that matches no
    // main subject gives 0 exam questions, so canStart stays false.
    m_rules.examMainId = mainSubjectId;
    redraw();
}

void SetupScreenState::setWithTimer(bool withTimer) {
    m_rules.withTimer = withTimer;
    redraw();
}

void SetupScreenState::setSliderValue(double value) {
    // Kept as given; questionCount clamps and rounds it on each read.
    m_rules.sliderValue = value;
    redraw();
}

void SetupScreenState::toggleExpanded(qint64 mainSubjectId) {
    m_rules.toggleExpanded(mainSubjectId);
    redraw();
}

void SetupScreenState::tapMainCheck(qint64 mainSubjectId) {
    if (const auto *main = findMain(mainSubjectId)) {
        m_rules.tapMainCheck(*main);
        redraw();
    }
}

void SetupScreenState::_toggleMain(qint64 mainSubjectId, bool select) {
    if (const auto *main = findMain(mainSubjectId)) {
        m_rules.toggleMain(*main, select);
        redraw();
    }
}

void SetupScreenState::_toggleSub(qint64 subjectId, bool select) {
    if (const auto *subject = findSubject(subjectId)) {
        m_rules.toggleSub(*subject, select);
        redraw();
    }
}

void SetupScreenState::_retry() {
    runDetached(_load(), "loading the subjects");
}

void SetupScreenState::start() {
    runDetached(_start(), "starting the practice");
}

QCoro::Task<void> SetupScreenState::_load() {
    QPointer<SetupScreenState> self(this);
    // Each load takes the next number. If load 1 is still waiting when a retry starts load 2, load
    // 1 later compares 1 with 2 and drops its result, whichever of them ends first.
    const quint64 generation = ++m_loadGeneration;
    const qint64 productId = m_product.productId;
    m_loading = true;
    m_error.reset();
    redraw();

    std::optional<ProductSubjects> tree;
    std::exception_ptr error;
    try {
        tree = co_await Session::instance()->api().subjects(productId);
    } catch (...) {
        // Kept instead of handled here, so that a failure passes the same checks as a tree before
        // it is shown.
        error = std::current_exception();
    }
    // Only the latest load of a page still shown may show its outcome.
    if (!self || !m_page.isShown() || generation != m_loadGeneration)
        co_return;
    // After a failure, a tree from an earlier load stays in place.
    if (tree)
        setTree(std::move(*tree));
    m_loading = false;
    if (error)
        m_error = ::errorText(error);
    redraw();
}

void SetupScreenState::setTree(ProductSubjects tree) {
    QVariantList mains;
    for (const auto &main : tree.mainSubjects) {
        QVariantList subjects;
        // Becomes subjectCount, which can be lower than the length of the subjects list: five
        // subjects of which two are empty give 3.
        int withQuestions = 0;
        for (const auto &subject : main.subjects) {
            subjects.append(QVariantMap{{QStringLiteral("subjectId"), subject.subjectId},
                                        {QStringLiteral("name"), subject.name},
                                        {QStringLiteral("questionCount"), subject.questionCount}});
            if (subject.questionCount > 0)
                ++withQuestions;
        }
        mains.append(QVariantMap{{QStringLiteral("subjectId"), main.subjectId},
                                 {QStringLiteral("name"), main.name},
                                 {QStringLiteral("imageUrl"), main.imageUrl.value_or(QString())},
                                 {QStringLiteral("questionCount"), main.questionCount},
                                 {QStringLiteral("subjectCount"), withQuestions},
                                 {QStringLiteral("hasQuestions"), withQuestions > 0},
                                 {QStringLiteral("subjects"), subjects}});
    }
    // Moved only after the maps are built, since they are read from tree.
    m_tree = std::move(tree);
    m_mainSubjects = mains;
    // Needs m_tree, where it looks the subjects up. The redraw at the end of _load announces the
    // selection it makes.
    choosePractiseSubject();
    emit treeChanged();
}

QCoro::Task<void> SetupScreenState::_start() {
    if (m_busy || !m_tree || !canStart())
        co_return;
    QPointer<SetupScreenState> self(this);
    ApiClient &api = Session::instance()->api();
    // Copies keep the request and the quiz on one choice, even if the view changes the rules or a
    // load replaces the tree during a wait.
    const Product product = m_product;
    const ProductSubjects tree = *m_tree;
    const SetupRules choice = m_rules;
    // Set before the first wait, so a second tap ends at the check above while this start is under
    // way.
    m_busy = true;
    redraw();

    std::exception_ptr error;
    try {
        StartedTest test;
        if (choice.exam)
            test = co_await api.startExam(product.productId, choice.examMainSubject(tree),
                                          choice.withTimer);
        else
            test = co_await api.startExercise(product.productId, choice.selected,
                                              choice.questionCount(tree));
        // A page that has left the stack opens nothing over whatever is shown now.
        if (!self || !m_page.isShown())
            co_return;
        // Thrown inside the try, so a test without questions ends like a failed request: with a
        // message and no quiz.
        if (test.questions.isEmpty())
            throw ApiException(QStringLiteral("no_questions"),
                               QStringLiteral("Er zijn geen vragen voor deze keuze."));
        const QVariantMap properties{{QStringLiteral("test"), QVariant::fromValue(test)},
                                     {QStringLiteral("questions"), QVariant()},
                                     {QStringLiteral("productName"), product.name}};
        // This wait lasts until the quiz has left the stack, which is why m_busy is cleared only
        // further down.
        co_await Navigator::instance()->push(QStringLiteral("QuizScreen"), properties);
    } catch (...) {
        error = std::current_exception();
    }
    // Asked again because the page may have gone during the request or the quiz; an error is then
    // dropped without a message.
    if (!self || !m_page.isShown())
        co_return;
    if (error)
        Toasts::instance()->showError(error);
    m_busy = false;
    redraw();
}

// The pointer leads into m_tree and is valid only until a load replaces the tree, so use it at
// once and never across a wait. It is null without a tree or for an unknown id, and the callers
// then change nothing. The same holds for findSubject.
const MainSubject *SetupScreenState::findMain(qint64 mainSubjectId) const {
    if (!m_tree)
        return nullptr;
    for (const auto &main : m_tree->mainSubjects)
        if (main.subjectId == mainSubjectId)
            return &main;
    return nullptr;
}

const Subject *SetupScreenState::findSubject(qint64 subjectId) const {
    if (!m_tree)
        return nullptr;
    for (const auto &main : m_tree->mainSubjects)
        for (const auto &subject : main.subjects)
            if (subject.subjectId == subjectId)
                return &subject;
    return nullptr;
}
