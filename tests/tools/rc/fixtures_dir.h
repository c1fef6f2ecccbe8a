// Where the test fixtures are: the runner's BOBX_TEST_FIXTURES, else the build's path.
#pragma once

#include <cstdlib>
#include <string>

inline std::string FixturesDir() {
    const char* dir = std::getenv("BOBX_TEST_FIXTURES");
    return dir != nullptr ? dir : BOBX_FIXTURES_DIR;
}
