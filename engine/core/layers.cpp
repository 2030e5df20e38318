/*
 * Keeps one process-wide table of layer names and turns names into numbers and bit masks. Lookups,
 * renames and masks share that table, so a rename affects later lookups but not masks already
 * built.
 */
#include "engine/core/layers.h"

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/world.h"

namespace engine {

namespace {

std::array<std::string, Layers::kCount> BuiltIn() {
    std::array<std::string, Layers::kCount> names;
    names[Layers::kDefault] = "Default";
    names[Layers::kIgnoreRaycast] = "Ignore Raycast";
    names[Layers::kUI] = "UI";
    return names;
}

std::array<std::string, Layers::kCount>& Table() {
    static std::array<std::string, Layers::kCount> names = BuiltIn();
    return names;
}

// Returns false for a bad number in either case, but logs it only while there is a current world.
bool InRange(int number, const char* what) {
    if (number >= 0 && number < Layers::kCount) return true;
    if (World::CurrentOrNull() != nullptr)
        Console().Error(fmt::format("Layers.{}: layer number {} is outside 0-31", what, number));
    return false;
}

// Names that match no layer add no bit. Names at layers 0 and 5 give 1 | 32 = 33.
template <typename Names>
int MaskOf(const Names& names) {
    unsigned bits = 0;
    for (const auto& name : names) {
        const int n = Layers::Number(name);
        if (n >= 0) bits |= 1u << n;
    }
    return static_cast<int>(bits);
}

}  // namespace

int Layers::Number(std::string_view name) {
    // Slots without a name hold empty strings, so an empty name would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    const auto& names = Table();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::Name(int number) {
    if (!InRange(number, "Name")) return {};
    return Table()[static_cast<std::size_t>(number)];
}

bool Layers::SetName(int number, std::string name) {
    if (!InRange(number, "SetName")) return false;
    Table()[static_cast<std::size_t>(number)] = std::move(name);
    return true;
}

int Layers::Mask(std::initializer_list<std::string_view> names) {
    return MaskOf(names);
}

int Layers::Mask(const std::vector<std::string>& names) {
    return MaskOf(names);
}

bool Layers::InMask(int mask, int layer) {
    // Shifting by a negative or too large count is undefined, so the range is checked first.
    if (layer < 0 || layer >= kCount) return false;
    return ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
}

void Layers::Reset() {
    Table() = BuiltIn();
}

}  // namespace engine
