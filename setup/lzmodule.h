// "lzexpand.dll" as a module the installer loads at start: the decompression library is
// linked into the program and registered under that name, so LoadLibrary finds it.
#pragma once

// Registers the module once; later calls do nothing. FALSE when the name is taken by
// another module.
bool RegisterLzexpandModule();
