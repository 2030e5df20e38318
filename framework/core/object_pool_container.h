#pragma once
// One pooled item of Lum::ObjectPool and whether it is handed out.
#include <utility>

namespace Lum {

template <class T>
class ObjectPoolContainer {
  public:
    const T& Item() const { return m_item; }
    void Item(T item) { m_item = std::move(item); }
    bool Used = false;

    void Consume() { Used = true; }
    void Release() { Used = false; }

  private:
    T m_item{};
};

}  // namespace Lum
