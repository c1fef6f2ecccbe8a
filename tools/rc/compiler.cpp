// tools/rc's entry points (see compiler.h): compile, then write the registration source
// and the dependency file.
#include "tools/rc/compiler.h"

#include <cstdio>
#include <sstream>

#include "tools/rc/lexer.h"
#include "tools/rc/parser.h"

namespace rc {
namespace {

Compilation Run(const std::vector<Token>& tokens, std::vector<std::string> inputs) {
    Compilation result;
    result.resources = ParseScript(tokens, inputs);
    result.inputs = std::move(inputs);
    result.ok = true;
    return result;
}

Compilation Failed(const ScriptError& error) {
    Compilation result;
    result.error = error.what();
    return result;
}

// A C string literal; bytes outside printable ASCII as octal escapes.
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '?') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\%03o", c);
            out += escape;
        }
    }
    return out + "\"";
}

std::string KeyExpression(const ResourceKey& key) {
    return key.numeric ? "MAKEINTRESOURCE(" + std::to_string(key.id) + ")" : Literal(key.name);
}

std::string EscapeForMake(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') {
            out += '\\';
        }
        out += c == '$' ? std::string("$$") : std::string(1, c);
    }
    return out;
}

}  // namespace

Compilation CompileFile(const std::string& path) {
    try {
        std::vector<std::string> inputs;
        Lexer lexer;
        const std::vector<Token> tokens = lexer.Read(path, inputs);
        return Run(tokens, std::move(inputs));
    } catch (const ScriptError& error) {
        return Failed(error);
    }
}

Compilation CompileText(const std::string& text, const std::string& directory) {
    try {
        std::vector<std::string> inputs;
        Lexer lexer;
        const std::vector<Token> tokens = lexer.ReadText(text, directory + "/script.rc", directory, inputs);
        return Run(tokens, std::move(inputs));
    } catch (const ScriptError& error) {
        return Failed(error);
    }
}

std::string GenerateSource(const std::vector<CompiledResource>& resources, const std::string& scriptName) {
    std::ostringstream out;
    out << "// Resources compiled by tools/rc from " << scriptName << "; generated, do not edit.\n"
        << "#include \"platform/win/kernel/resource.h\"\n\nnamespace {\n\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        out << "const BYTE kBytes" << i << "[] = {";
        const std::vector<uint8_t>& bytes = resources[i].bytes;
        for (std::size_t k = 0; k < bytes.size(); ++k) {
            out << (k % 16 == 0 ? "\n    " : " ") << static_cast<int>(bytes[k]) << ",";
        }
        out << "\n};\n\n";
    }
    out << "const platform::ResourceRecord kRecords[] = {\n";
    for (std::size_t i = 0; i < resources.size(); ++i) {
        out << "    {" << KeyExpression(resources[i].type) << ", " << KeyExpression(resources[i].name)
            << ", kBytes" << i << ", sizeof kBytes" << i << "},\n";
    }
    if (resources.empty()) {
        out << "    {nullptr, nullptr, nullptr, 0},\n";
    }
    out << "};\n\n"
        << "const bool kRegistered = platform::RegisterResources(kRecords, " << resources.size() << ");\n\n"
        << "}  // namespace\n";
    return out.str();
}

std::string GenerateDepfile(const std::string& output, const std::vector<std::string>& inputs) {
    std::string out = EscapeForMake(output) + ":";
    for (const std::string& input : inputs) {
        out += " \\\n  " + EscapeForMake(input);
    }
    return out + "\n";
}

}  // namespace rc
