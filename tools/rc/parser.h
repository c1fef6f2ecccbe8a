// The statements of a resource script, read from its tokens into compiled resources.
#pragma once

#include <string>
#include <vector>

#include "tools/rc/compiler.h"
#include "tools/rc/lexer.h"

namespace rc {

// Parses every statement; image files are read relative to the file of their statement
// and added to `inputs`. Throws ScriptError.
std::vector<CompiledResource> ParseScript(const std::vector<Token>& tokens, std::vector<std::string>& inputs);

}  // namespace rc
