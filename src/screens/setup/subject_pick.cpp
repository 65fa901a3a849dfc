/*
 * Searches the main subjects before their subjects, so a main subject wins when both carry the id.
 */
#include "screens/setup/subject_pick.h"

QList<qint64> subjectsToPractise(const ProductSubjects &tree, qint64 subjectId) {
    QList<qint64> ids;
    for (const MainSubject &main : tree.mainSubjects) {
        if (main.subjectId != subjectId)
            continue;
        for (const Subject &subject : main.subjects)
            if (subject.questionCount > 0)
                ids.append(subject.subjectId);
        // Returns even when the list is empty: a main subject without questions does not lead to
        // the second search.
        return ids;
    }
    for (const MainSubject &main : tree.mainSubjects)
        for (const Subject &subject : main.subjects)
            if (subject.subjectId == subjectId && subject.questionCount > 0)
                return {subject.subjectId};
    return ids;
}
