#pragma once
// MathUtil: distinct random integers from the World's shared random numbers.
//
//   std::vector<int> seats = MathUtil::GetRandomNum(3, 0, 8);   // three different values in [0, 8)
//
// A request that cannot be met (num < 0, or num > max - min) writes a console error and gives an empty
// array at once, where drawing until every slot is filled would never end.
#include <vector>

class MathUtil {
  public:
    // num values in [min, max), all different, in the order drawn: a draw equal to one already taken is
    // drawn again.
    static std::vector<int> GetRandomNum(int num, int min, int max);
};
