// Small operations on an edit control shared by the formatted and validated fields: its
// text, the caret, replacing a range as the program does (EM_REPLACESEL: the field counts
// as changed), Backspace in the overwrite fields and the state of Shift and Ctrl. The
// selection itself is TEdit's.
#pragma once

#include <string>

#include "platform/win/user/winuser.h"

class TEdit;

namespace editops {

std::string Text(HWND edit);
void Caret(TEdit& edit, int at);
// Replaces positions from to to - 1 by text; the caret ends after it.
void Replace(TEdit& edit, int from, int to, const std::string& text);
// Backspace in the overwrite fields: the caret moves one left of at (stays at 0) and
// nothing is erased.
void StepBack(TEdit& edit, int at);
// The selection shrinks to the caret at its start.
void ShrinkSelection(TEdit& edit);
// The character at a position, or '\0' beyond the text.
char At(const std::string& text, int at);
bool Held(int virtualKey);

}  // namespace editops
