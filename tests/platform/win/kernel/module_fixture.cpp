// A library for the module tests, loaded with LoadLibrary: one exported entry and, from
// tests/fixtures/rc/module.rc, its own resources.
extern "C" int ModuleAnswer() {
    return 42;
}
