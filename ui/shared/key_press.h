// SPDX-License-Identifier: MIT
// Character-key handlers in the windows take the key's character code by
// reference and set it to 0 to consume the key; this turns Qt's key events
// into such calls, for use in an event filter.
#pragma once

#include <QEvent>
#include <QKeyEvent>

namespace kalvorin {

inline constexpr char16_t KeyBackspace = 8;
inline constexpr char16_t KeyEnter = 13;
inline constexpr char16_t KeyEscape = 27;

// The character code of a key press: Enter, Escape and Backspace by their
// control codes, other keys by the character they type, 0 for keys that
// type none (arrows, function keys).
inline char16_t CharacterCode(const QKeyEvent& event)
{
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyEnter;
    case Qt::Key_Escape: return KeyEscape;
    case Qt::Key_Backspace: return KeyBackspace;
    default: return event.text().isEmpty() ? char16_t{0} : event.text().front().unicode();
    }
}

// Runs the handler on a character key press; true when it consumed the key.
template <typename Handler>
bool DispatchCharacterKey(QEvent* event, Handler&& handler)
{
    if (event->type() != QEvent::KeyPress) return false;
    char16_t key = CharacterCode(static_cast<const QKeyEvent&>(*event));
    if (key == 0) return false;
    handler(key);
    return key == 0;
}

}  // namespace kalvorin
