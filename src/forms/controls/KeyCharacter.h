#pragma once

#include <QChar>

class QKeyEvent;

namespace r08 {

// Control characters that typed keys stand for.
namespace key {
inline constexpr char16_t kNone = 0;
inline constexpr char16_t kCopy = 3;        // Ctrl+C
inline constexpr char16_t kBackspace = 8;
inline constexpr char16_t kTab = 9;
inline constexpr char16_t kLineFeed = 10;   // Ctrl+Enter
inline constexpr char16_t kEnter = 13;
inline constexpr char16_t kPaste = 22;      // Ctrl+V
inline constexpr char16_t kCut = 24;        // Ctrl+X
inline constexpr char16_t kEscape = 27;
} // namespace key

// The character a key press types, as the windows' key-press handlers see
// it: printable text, Enter as 13 (10 with Ctrl), Backspace 8, Tab 9, Esc 27,
// Ctrl+letter as the control codes 1 to 26. Keys that type nothing (arrows,
// Home, Delete, function keys, Alt combinations) give the null character.
QChar keyCharacter(const QKeyEvent& event);

} // namespace r08
