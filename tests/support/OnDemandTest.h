#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace Testing {

/// Adds the test `Suite.Name`, of the fixture `Body`, only when the environment has `variable`: a run too long for
/// every build, or the half of a test that another process starts. CTest lists the tests without it, so it never
/// holds one that would only skip.
template <class Body>
bool AddTestWhenSet(const char* variable, const char* suite, const char* name, const char* file, int line) {
    if (!std::getenv(variable)) return false;
    ::testing::RegisterTest(suite, name, nullptr, nullptr, file, line, []() -> ::testing::Test* { return new Body; });
    return true;
}

}  // namespace Testing
