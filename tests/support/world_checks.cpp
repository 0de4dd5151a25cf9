// Linked into every test program: after every copy, destroy and scene load the
// world validates itself, and a broken invariant fails the running test.
#include <gtest/gtest.h>

#include "engine/core/objects/world.hpp"

namespace {
const bool installed = [] {
    World::onInvariantBroken = [](const std::string& after, const std::vector<std::string>& problems) {
        for (const std::string& p : problems) ADD_FAILURE() << "the world after " << after << ": " << p;
    };
    return true;
}();
}  // namespace
