/*
 * Collects reset and report callbacks from other source files and runs them on request, resets in
 * registration order and reports sorted by name.
 */
#include "engine/core/statics.hpp"

#include <map>
#include <nlohmann/json.hpp>
#include <vector>

namespace {
// Made on first use, because STATIC_RESET registers while the statics of other files are still
// being initialized.
std::vector<std::function<void()>>& Resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
std::map<std::string, std::function<void(nlohmann::json&)>>& Reports() {
    static std::map<std::string, std::function<void(nlohmann::json&)>> r;
    return r;
}
}  // namespace

void Statics::AddReset(std::function<void()> reset) { Resets().push_back(std::move(reset)); }

void Statics::ResetAll() {
    for (auto& r : Resets()) r();
}

void Statics::AddReport(const std::string& name, std::function<void(nlohmann::json&)> write) {
    Reports()[name] = std::move(write);
}

void Statics::Report(nlohmann::json& out) {
    for (auto& [name, write] : Reports()) write(out[name]);
}
