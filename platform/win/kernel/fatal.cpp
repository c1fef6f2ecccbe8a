// Reporting of failed assertions and preconditions (see fatal.h).
#include "platform/win/kernel/fatal.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Both failure functions hand their format to Report, which prints to standard error, asks the
// explainer, calls the hook and ends the process. Printing comes first so that the message is out
// even if a later step fails. The explanation is stored before the hook runs, which lets the hook
// fetch it with FatalExplanation.
FatalMessageHook g_hook = nullptr;
FatalExplainer g_explainer = nullptr;
char g_explanation[1024];

[[noreturn]] void Report(const char* format, const char* condition, const char* file, int line) {
    char message[1024];
    std::snprintf(message, sizeof message, format, condition, SourceBaseName(file), line);
    std::fputs(message, stderr);
    const std::size_t length = std::strlen(message);
    // Only one of the two formats ends in a newline, and a message cut at 1023 characters loses
    // it.
    if (length > 0 && message[length - 1] != '\n') {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
    if (FatalMessageHook hook = g_hook) {
        g_hook = nullptr;  // a failure inside the explainer or the hook must not come back here
        // Without a hook the explainer is not asked.
        if (FatalExplainer explainer = g_explainer) {
            if (const char* said = explainer(condition, SourceBaseName(file))) {
                std::snprintf(g_explanation, sizeof g_explanation, "%s", said);
            }
        }
        hook(message);
    }
    // _Exit runs no static destructors or atexit handlers.
    std::_Exit(3);
}

}  // namespace

void SetFatalMessageHook(FatalMessageHook hook) {
    g_hook = hook;
}

void SetFatalExplainer(FatalExplainer explainer) {
    g_explainer = explainer;
}

const char* FatalExplanation() {
    return g_explanation;
}

const char* SourceBaseName(const char* path) {
    // "a/b.cpp" gives "b.cpp"; a path without a separator is returned whole.
    const char* base = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '/' || *p == '\\') {
            base = p + 1;
        }
    }
    return base;
}

void AssertionFailed(const char* condition, const char* file, int line) {
    Report("Assertion failed: %s, file %s, line %d", condition, file, line);
}

void PreconditionViolated(const char* condition, const char* file, int line) {
    Report("Precondition violated: %s, file %s, line %d\n", condition, file, line);
}

}  // namespace platform
