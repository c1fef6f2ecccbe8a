// tools/rc: compiles a resource script (.rc) into the resources of a program, and writes
// them as C++ source that registers them with KERNEL's resource registry at start-up.
// The subset of the script language accepted is described in README.md beside this file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rc {

// A resource's type or name: a number, or a text.
struct ResourceKey {
    bool numeric = false;
    uint16_t id = 0;
    std::string name;
};

struct CompiledResource {
    ResourceKey type;
    ResourceKey name;
    std::vector<uint8_t> bytes;
};

struct Compilation {
    bool ok = false;
    std::string error;  // "file(line): error: ..." when !ok
    std::vector<CompiledResource> resources;
    std::vector<std::string> inputs;  // every file read: script, includes, images
};

// Compiles the script at `path`; image and include files are relative to the file
// naming them.
Compilation CompileFile(const std::string& path);

// The same for a script given as text (tests); files are relative to `directory`.
Compilation CompileText(const std::string& text, const std::string& directory);

// C++ source defining the resources' bytes and registering them (resource.h).
std::string GenerateSource(const std::vector<CompiledResource>& resources, const std::string& scriptName);

// A make-style dependency file: `output` depends on every input.
std::string GenerateDepfile(const std::string& output, const std::vector<std::string>& inputs);

}  // namespace rc
