#pragma once

// Short messages for the student from the layers below the application shell. The shell's
// message service (Toasts) installs itself as the sink while it lives, so a widget can report a
// failure without knowing who shows it; with no sink installed a message is dropped.

#include <QString>

#include <functional>

using NoticeSink = std::function<void(const QString &text)>;

// Replaces the sink; an empty function removes it.
void setNoticeSink(NoticeSink sink);

// Hands `text` to the sink, if there is one.
void postNotice(const QString &text);
