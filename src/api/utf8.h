#pragma once

#include <QByteArrayView>

// Whether bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing beyond
// U+10FFFF, no sequence cut short.
bool isValidUtf8(QByteArrayView bytes);
