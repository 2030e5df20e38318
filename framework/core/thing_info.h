#pragma once
// Item bundle records: texts such as "1_100:5" (five of item 100 of kind 1) or "2_7:1,30,60" (with extras).
//
//   auto things = ThingInfo::ToThings("1_2:3#4_5:6#1_2:10");
//   ThingInfo::ToString(ThingInfo::Merge(things));   // "1_2:13#4_5:6"
//
// ThingInfo counts in int32, BigThingInfo (big_thing_info.h) in an arbitrary-precision integer. Every part is
// parsed strictly; a bad part throws std::invalid_argument naming it. Int arithmetic wraps (never signed
// overflow); big counts are exact.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

namespace Lum {

template <class Count>
class ThingInfoOf {
  public:
    int type = 0;
    int id = 0;
    Count count{};
    std::vector<int> array;

    ThingInfoOf() = default;
    explicit ThingInfoOf(std::string_view str);

    int GetType() const { return type; }
    void SetType(int value) { type = value; }
    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    const Count& GetCount() const { return count; }
    void SetCount(Count value) { count = std::move(value); }
    const std::vector<int>& GetArray() const { return array; }
    // Appends; the earlier extras stay.
    void SetArray(const std::vector<int>& values) { array.insert(array.end(), values.begin(), values.end()); }

    // Multiplies the first extra when there is one and it is not 0, else the count; returns the entry.
    static ThingInfoOf& Multihing(ThingInfoOf& thing, int cnt);

    std::string ToString() const;
    static std::string ToString(const std::vector<ThingInfoOf>& things);
    static std::vector<ThingInfoOf> ToThings(std::string_view str);
    // One entry per "type_id" key in order of first appearance; later entries add their counts only.
    static std::vector<ThingInfoOf> Merge(const std::vector<ThingInfoOf>& things);
};

extern template class ThingInfoOf<std::int32_t>;
extern template class ThingInfoOf<mpz_class>;

}  // namespace Lum

using ThingInfo = Lum::ThingInfoOf<std::int32_t>;
