#pragma once
// engine::detail::CastComponent<T>(c): dynamic_cast<T*>(c), for the scans that ask it of every component of
// an object or a scene (GetComponent, FindComponents, the UI's handler tests). A failing dynamic_cast is
// slow here (libstdc++ compares type names along the class hierarchy), and those scans fail on almost every
// component. The answer and the pointer offset depend only on c's dynamic type and T, so they are kept in a
// small per-thread table keyed by the pair; a collision only costs one dynamic_cast again.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine::detail {

struct CastSlot {
    const std::type_info* from = nullptr;
    const void* to = nullptr;
    std::ptrdiff_t offset = 0;
    bool castable = false;
};

inline constexpr std::size_t kCastSlots = 1024;
inline thread_local CastSlot castSlots[kCastSlots];

// One address per target type, to key the table.
template <typename T>
inline constexpr char kCastTag = 0;

template <typename T, typename From>
T* CastComponent(From* c) {
    static_assert(std::is_polymorphic_v<From>, "CastComponent needs a polymorphic source");
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<From>>) {
        return c;
    } else {
        if (c == nullptr) return nullptr;
        const std::type_info* from = &typeid(*c);
        const void* to = &kCastTag<std::remove_cv_t<T>>;
        const std::uintptr_t key =
            (reinterpret_cast<std::uintptr_t>(from) >> 3) * 31u ^ reinterpret_cast<std::uintptr_t>(to);
        CastSlot& slot = castSlots[(key ^ (key >> 10)) % kCastSlots];
        if (slot.from != from || slot.to != to) {
            T* t = dynamic_cast<T*>(c);
            slot.from = from;
            slot.to = to;
            slot.castable = t != nullptr;
            slot.offset = t ? reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c) : 0;
            return t;
        }
        if (!slot.castable) return nullptr;
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        return reinterpret_cast<T*>(reinterpret_cast<Byte*>(c) + slot.offset);
    }
}

}  // namespace engine::detail
