#include "engine/core/partners.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"

namespace {
// Never freed, like the lists themselves (see partners.hpp).
std::vector<void (*)()>& Lists() {
    static auto* lists = new std::vector<void (*)()>();
    return *lists;
}
}  // namespace

// A fresh game starts with nobody registered; the scene that follows registers anew.
STATIC_RESET(Partners) { Partners::Clear(); }

void Partners::detail::AddList(void (*clear)()) { Lists().push_back(clear); }

void Partners::detail::RejectNotAComponent(const char* interfaceName) {
    Log::Error("CORE", std::string("a partner for ") + interfaceName +
                           " must be a component (only components can be told apart once destroyed); not registered");
}

void Partners::Clear() {
    for (auto clear : Lists()) clear();
}
