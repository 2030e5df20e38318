#pragma once
// Languages of the content folders.
#include <cstdint>

namespace Lum {

enum class EnumI18nType : std::int32_t {
    kDefault = -1,
    kZh_cn = 0,
    kEn_us = 1,
    kAr = 2,
    kJp = 3,
    kZh_tw = 4,
    kBr = 5
};

}  // namespace Lum
