// Modules: the program, built-in modules and a library loaded with dlopen, which brings
// its own resources.
#include "platform/win/kernel/module.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/win/kernel/resource.h"

namespace {

// Covers three kinds of module behind the same calls: the running program, a table of functions
// registered under a library name, and a shared library on disk. LoadLibrary gives a handle,
// GetProcAddress and the resource calls use it, and FreeLibrary takes back one load; after the
// last one the handle must find nothing. Twice is the function exported by the built-in module.
int Twice(int v) {
    return 2 * v;
}
// Entries are stored under one common function type, so a caller must cast back to the real
// signature before calling.
const platform::BuiltinExport kExports[] = {{"Twice", reinterpret_cast<FARPROC>(&Twice)}};
// Registration happens while the program's static objects are initialised, before the tests run;
// the result is kept for a test to check.
const bool kBuiltin = platform::RegisterBuiltinModule("lzexpand.dll", kExports, 1);

std::string FileNameOf(HMODULE module) {
    char path[512];
    const int length = GetModuleFileName(module, path, sizeof path);
    return std::string(path, length);
}

TEST(ModuleTest, ProgramIsItsOwnModuleAndKnowsItsFile) {
    EXPECT_EQ(GetModuleHandle(nullptr), PROGRAM_INSTANCE);
    EXPECT_GE(PROGRAM_INSTANCE, HINSTANCE_ERROR);
    const std::string path = FileNameOf(PROGRAM_INSTANCE);
    EXPECT_EQ(path.substr(path.rfind('/') + 1), "test_win_kernel");
    EXPECT_EQ(path.substr(0, path.rfind('/') + 1), platform::ProgramDirectory());
    // Five bytes hold four characters and the terminator. Handle 0 is accepted here as a name for
    // the program.
    char small[5];
    EXPECT_EQ(GetModuleFileName(0, small, sizeof small), 4);
    EXPECT_EQ(FreeLibrary(PROGRAM_INSTANCE), FALSE);
}

TEST(ModuleTest, BuiltinModuleIsLoadedByNameWithoutCaseAndCounted) {
    ASSERT_TRUE(kBuiltin);
    // Names are compared without case, so this one is already taken and the second registration is
    // refused.
    EXPECT_FALSE(platform::RegisterBuiltinModule("LZEXPAND.DLL", kExports, 1));
    const HINSTANCE lz = LoadLibrary("LZEXPAND.DLL");
    ASSERT_GT(lz, HINSTANCE_ERROR);
    // A second load returns the same handle and raises the count to 2, which is why two calls to
    // FreeLibrary are needed below.
    EXPECT_EQ(LoadLibrary("lzexpand.dll"), lz);
    auto twice = reinterpret_cast<int (*)(int)>(GetProcAddress(lz, "Twice"));
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice(21), 42);
    // Unlike module names, entry names are case-sensitive.
    EXPECT_EQ(GetProcAddress(lz, "twice"), nullptr);
    EXPECT_TRUE(FreeLibrary(lz));
    EXPECT_TRUE(platform::IsModule(lz));  // one use left
    EXPECT_TRUE(FreeLibrary(lz));
    EXPECT_FALSE(platform::IsModule(lz));
    EXPECT_EQ(GetProcAddress(lz, "Twice"), nullptr);
}

TEST(ModuleTest, SharedLibraryBringsItsEntriesAndItsOwnResources) {
    // The Windows name is mapped to the file's: lower case, "lib" in front and ".so" for ".DLL",
    // looked up in the program's directory.
    const HINSTANCE library = LoadLibrary("Kernel_Test_Module.DLL");
    ASSERT_NE(library, 0) << "libkernel_test_module.so beside the test";
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(library, "ModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(FileNameOf(library), std::string(platform::ProgramDirectory()) + "libkernel_test_module.so");
    EXPECT_EQ(GetModuleHandle("kernel_test_module.dll"), library);

    const HRSRC menu = FindResource(library, "LibMenu", RT_MENU);
    EXPECT_NE(menu, 0);
    // Resources belong to their module: the program does not see the library's menu.
    EXPECT_EQ(FindResource(PROGRAM_INSTANCE, "LibMenu", RT_MENU), 0);
    EXPECT_TRUE(FreeLibrary(library));
    EXPECT_EQ(FindResource(library, "LibMenu", RT_MENU), 0);
    // The resource handle found earlier also stops working once its library is unloaded.
    EXPECT_EQ(SizeofResource(library, menu), 0u);
}

TEST(ModuleTest, BareNamesStayInTheProgramsDirectory) {
    // libicuuc.so is on the system's library path; a name from a profile must not load it.
    EXPECT_EQ(LoadLibrary("ICUUC.DLL"), 0);
}

TEST(ModuleTest, MissingLibraryFailsBelowTheErrorLimit) {
    EXPECT_EQ(LoadLibrary("NOSUCHDRIVER.DRV"), 0);
    EXPECT_EQ(LoadLibrary("/no/such/dir/lib.so"), 0);
    EXPECT_EQ(LoadLibrary(""), 0);
    // An unknown handle gives length 0, and with a size of 0 no buffer is needed.
    EXPECT_EQ(GetModuleFileName(999, nullptr, 0), 0);
}

}  // namespace
