#pragma once

// Which subjects an exercise on one subject of a product's tree covers, found by the subject's
// id: a subject by itself, a main subject with every one of its subjects that has questions.

#include "api/models.h"

#include <QList>

// Empty when the id is nowhere in the tree or nothing under it has questions, so an empty
// answer means there is nothing to practise.
QList<qint64> subjectsToPractise(const ProductSubjects &tree, qint64 subjectId);
