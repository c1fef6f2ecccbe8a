// Small operations on an edit control by its window, shared by the formatted and
// validated fields: its text, its selection, replacing a range as the program does
// (EM_REPLACESEL: the field counts as changed) and the state of Shift and Ctrl.
#pragma once

#include <string>

#include "platform/win/user/winuser.h"

namespace editops {

std::string Text(HWND edit);
// Start and end of the selection (equal for a plain caret).
void Selection(HWND edit, int& start, int& end);
void Select(HWND edit, int start, int end);
void Caret(HWND edit, int at);
// Replaces positions from to to - 1 by text; the caret ends after it.
void Replace(HWND edit, int from, int to, const std::string& text);
// Backspace in the overwrite fields: the caret moves one left of at (stays at 0) and
// nothing is erased.
void StepBack(HWND edit, int at);
// The selection shrinks to the caret at its start.
void ShrinkSelection(HWND edit);
// The character at a position, or '\0' beyond the text.
char At(const std::string& text, int at);
bool Held(int virtualKey);

}  // namespace editops
