#pragma once
// Round-robin reuse of items made by a factory: of several free items, the one after the item handed out last
// is taken, so items are reused in turn. The pool only grows; it drops only containers whose item reads null.
//
//   Lum::ObjectPool<engine::Ref<engine::SceneObject>> pool([&] { return MakeCoin(); }, 8);
//   auto coin = pool.GetItem();
//   pool.ReleaseItem(coin);
//
// T is a nullable, hashable, comparable handle (engine::Ref<...> for scene objects). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/console.h"
#include "framework/core/object_pool_container.h"
#include "framework/core/string_format.h"

namespace Lum {

template <class T>
class ObjectPool {
  public:
    using Container = ObjectPoolContainer<T>;

    ObjectPool(std::function<T()> factoryFunc, int initialSize) : m_factoryFunc(std::move(factoryFunc)) {
        if (initialSize > 0) {
            m_list.reserve(static_cast<std::size_t>(initialSize));
            m_lookupDic.reserve(static_cast<std::size_t>(initialSize));
        }
        Warm(initialSize);
    }

    void Warm(int capacity) {
        for (int i = 0; i < capacity; ++i) CreateConatiner(m_factoryFunc());
    }

    T GetItem() {
        std::shared_ptr<Container> taken;
        std::vector<std::shared_ptr<Container>> emptied;
        const int count = Count();
        for (int step = 0; step < count; ++step) {
            m_lastIndex = m_lastIndex + 1 >= count ? 0 : m_lastIndex + 1;
            const std::shared_ptr<Container>& container = m_list[static_cast<std::size_t>(m_lastIndex)];
            if (container->Used) continue;
            if (IsNone(container->Item())) {
                emptied.push_back(container);
                continue;
            }
            taken = container;
            break;
        }
        for (const auto& dead : emptied) std::erase(m_list, dead);
        if (!taken) taken = CreateConatiner(m_factoryFunc());
        taken->Consume();
        m_lookupDic[taken->Item()] = taken;
        return taken->Item();
    }

    void ReleaseItem(const T& item) {
        auto it = m_lookupDic.find(item);
        if (it == m_lookupDic.end()) {
            std::string text = "This object pool does not contain the item provided: ";
            if (!IsNone(item)) AppendItemText(text, item);
            engine::Console().Warning(text);
            return;
        }
        it->second->Release();
        m_lookupDic.erase(it);
    }

    // Drops every container whose item reads null, handed out or not, with its entry in the lookup. A
    // destroyed handle cannot be found by equality (every null handle compares equal), hence a sweep.
    void DropNoneItems() {
        std::erase_if(m_list, [](const std::shared_ptr<Container>& c) { return IsNone(c->Item()); });
        std::erase_if(m_lookupDic, [](const auto& entry) { return IsNone(entry.first); });
    }

    // Forgets the handed-out items only: their containers stay marked used and are never handed out again.
    void Clear() { m_lookupDic.clear(); }

    int Count() const { return static_cast<int>(m_list.size()); }
    int CountUsedItems() const { return static_cast<int>(m_lookupDic.size()); }
    const std::vector<std::shared_ptr<Container>>& GetObjPoolContainerList() const { return m_list; }

  private:
    static bool IsNone(const T& item) {
        if constexpr (std::is_constructible_v<bool, const T&>)
            return !static_cast<bool>(item);
        else
            return false;  // a value type is never none
    }

    static void AppendItemText(std::string& text, const T& item) {
        if constexpr (std::is_constructible_v<FormatArg, const T&>) AppendDefaultText(text, FormatArg(item));
    }

    std::shared_ptr<Container> CreateConatiner(T item) {
        auto container = std::make_shared<Container>();
        container->Item(std::move(item));
        m_list.push_back(container);
        return container;
    }

    std::vector<std::shared_ptr<Container>> m_list;
    std::unordered_map<T, std::shared_ptr<Container>> m_lookupDic;
    std::function<T()> m_factoryFunc;
    std::int32_t m_lastIndex = 0;
};

}  // namespace Lum
