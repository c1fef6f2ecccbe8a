// Fatal checks of the programs: a failed assertion or precondition prints its message to
// standard error, shows it in a message box when windows exist, and ends the program.
//
//   BX_ASSERT(cond)        "Assertion failed: %s, file %s, line %d"
//   BX_PRECONDITION(cond)  "Precondition violated: %s, file %s, line %d\n"
//
// The file is the base name of the source file (for instance "bobxdat.cpp").
#pragma once

namespace platform {

// Shows a fatal message to the user; installed by the window layer (fatalbox.h).
using FatalMessageHook = void (*)(const char* message);
void SetFatalMessageHook(FatalMessageHook hook);

// Says in the user's words what a failure means and what to do about it: asked when a
// failure is reported, with its condition and source base name; returns a line (CP1252,
// copied at once) or nullptr when it has nothing to say. Installed by the code that knows
// which failures a user can cause (the schema binding); nullptr removes it.
using FatalExplainer = const char* (*)(const char* condition, const char* file);
void SetFatalExplainer(FatalExplainer explainer);
// The line the explainer gave for the failure being reported ("" when none): for the
// message hook. Standard error never shows it.
const char* FatalExplanation();

// Ends the program with a non-zero status after reporting. Never returns.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);
[[noreturn]] void PreconditionViolated(const char* condition, const char* file, int line);

// Base name of a path (after the last '/' or '\\'); a literal's own storage.
const char* SourceBaseName(const char* path);

}  // namespace platform

#define BX_ASSERT(cond) \
    ((cond) ? static_cast<void>(0) : ::platform::AssertionFailed(#cond, __FILE__, __LINE__))
#define BX_PRECONDITION(cond) \
    ((cond) ? static_cast<void>(0) : ::platform::PreconditionViolated(#cond, __FILE__, __LINE__))
