// Opening the setup screen on one subject, as the result screen's practice button does.

#include "screens/setup/setup_screen.h"
#include "screens/setup/subject_pick.h"

void SetupScreenState::setPractiseSubjectId(qint64 subjectId) {
    if (m_started || subjectId == m_practiseSubjectId)
        return;
    m_practiseSubjectId = subjectId;
    emit inputsChanged();
}

void SetupScreenState::choosePractiseSubject() {
    // Only the first tree: a later load must not undo what the student changed since.
    if (m_practiseChosen || m_practiseSubjectId == 0 || !m_tree)
        return;
    m_practiseChosen = true;
    for (const qint64 id : subjectsToPractise(*m_tree, m_practiseSubjectId))
        if (const Subject *subject = findSubject(id))
            m_rules.toggleSub(*subject, true);
}
