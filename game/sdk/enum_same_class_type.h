#pragma once
// EnumSameClassType: which of a reporting class's two records an analytics record is.
enum class EnumSameClassType { kOne = 1, kTwo = 2, kThree = 3 };
