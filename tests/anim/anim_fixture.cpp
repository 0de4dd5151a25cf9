/*
 * Supplies named pictures through the resource cache and clip text for the tests, without needing
 * a renderer or clip files.
 */
#include "anim_fixture.hpp"

#include "engine/core/objects/component_registry.hpp"
#include "engine/core/scene/resources.hpp"

REGISTER_COMPONENT(ClipProbe, ExecutionOrder::Default);

std::unique_ptr<TestPicture> TestPicture::Load(const std::string& n) {
    if (n == "missing") return nullptr;
    auto p = std::make_unique<TestPicture>();
    p->name = n;
    return p;
}

TestPicture* TestPicture::Get(const std::string& n) { return ResourceCache<TestPicture>::Get(n); }

// The length serves as the last key's time and value, so x equals the clip time: length 0.5 gives
// x 0.25 at 0.25 seconds.
std::string RampClip(const std::string& name, float length, const std::string& wrapMode) {
    std::string l = std::to_string(length);
    return R"({ "name": ")" + name + R"(", "length": )" + l + R"(, "wrapMode": ")" + wrapMode +
           R"(", "curves": [ { "property": "localPosition.x", "keys": [ [0, 0], [)" + l + ", " + l + "] ] } ] }";
}
