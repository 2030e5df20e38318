#pragma once
// String-keyed event hubs: an id names an event, every callback registered under it is called in turn.
//
//   struct MyHub : Lum::BaseEvtManager<MyHub> {};     // each hub type owns its own two tables
//   MyHub::AddEventCallback("idleReward", Lum::EvtObjCallback(&view, &View::OnReward));
//   MyHub::TriggerEvent("idleReward", std::any(mpz_class(100)));
//
// Publication calls the list as it was when the publication began (a removed callback is still called this
// time, an added one is not). Lists are copy-on-write, so that snapshot is one reference count; an add or
// remove during a publication builds a new list. The hub catches nothing: a throwing callback ends the
// publication and the exception reaches the publisher. Main thread only.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/hub_callback.h"

namespace Lum {

struct CoreTesting;

template <class Hub>
class BaseEvtManager {
  public:
    static bool AddEventCallback(std::string_view eventID, const EvtCallback& callback) {
        return AddTo(EventList(), eventID, callback);
    }
    static bool AddEventCallback(std::string_view eventID, const EvtObjCallback& callback) {
        return AddTo(ObjEventList(), eventID, callback);
    }
    static bool RemoveEvent(std::string_view eventID, const EvtCallback& callback) {
        return RemoveFrom(EventList(), eventID, callback);
    }
    static bool RemoveEvent(std::string_view eventID, const EvtObjCallback& callback) {
        return RemoveFrom(ObjEventList(), eventID, callback);
    }
    static bool TriggerEvent(std::string_view eventID) {
        auto snapshot = TriggerCheck(EventList(), eventID);
        if (!snapshot) return false;
        for (const EvtCallback& callback : *snapshot) callback();
        return true;
    }
    static bool TriggerEvent(std::string_view eventID, const std::any& arg) {
        auto snapshot = TriggerCheck(ObjEventList(), eventID);
        if (!snapshot) return false;
        for (const EvtObjCallback& callback : *snapshot) callback(arg);
        return true;
    }

  protected:
    BaseEvtManager() = default;

  private:
    friend struct CoreTesting;

    template <class Callback>
    using List = std::shared_ptr<std::vector<Callback>>;
    template <class Callback>
    using Table = std::map<std::string, List<Callback>, std::less<>>;

    // Class-wide tables of this hub, made on first use and kept for the process (never destroyed, so a
    // listener removing itself from a static destructor finds them).
    static Table<EvtCallback>& EventList() {
        static auto* table = new Table<EvtCallback>();
        return *table;
    }
    static Table<EvtObjCallback>& ObjEventList() {
        static auto* table = new Table<EvtObjCallback>();
        return *table;
    }

    // The entry's list, made writable: a list shared with a running publication is copied first.
    template <class Callback>
    static std::vector<Callback>& Writable(List<Callback>& list) {
        if (!list)
            list = std::make_shared<std::vector<Callback>>();
        else if (list.use_count() > 1)
            list = std::make_shared<std::vector<Callback>>(*list);
        return *list;
    }

    template <class Callback>
    static typename Table<Callback>::iterator AddCheck(Table<Callback>& table, std::string_view eventID) {
        auto it = table.find(eventID);
        if (it == table.end()) it = table.emplace(std::string(eventID), nullptr).first;
        return it;
    }

    template <class Callback>
    static bool AddTo(Table<Callback>& table, std::string_view eventID, const Callback& callback) {
        auto it = AddCheck(table, eventID);
        Writable(it->second).push_back(callback);
        return true;
    }

    template <class Callback>
    static bool RemoveCheck(Table<Callback>& table, std::string_view eventID,
                            typename Table<Callback>::iterator& it) {
        it = table.find(eventID);
        return it != table.end() && it->second && !it->second->empty();
    }

    template <class Callback>
    static bool RemoveFrom(Table<Callback>& table, std::string_view eventID, const Callback& callback) {
        typename Table<Callback>::iterator it;
        if (!RemoveCheck(table, eventID, it)) return false;
        const std::vector<Callback>& current = *it->second;
        for (std::size_t i = current.size(); i-- > 0;) {
            if (current[i] == callback) {
                std::vector<Callback>& list = Writable(it->second);
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        RemoveNullEvent(table, it);
        return true;
    }

    template <class Callback>
    static void RemoveNullEvent(Table<Callback>& table, typename Table<Callback>::iterator it) {
        if (!it->second || it->second->empty()) table.erase(it);
    }

    // The list to call, held by the publication; none when nobody is registered.
    template <class Callback>
    static std::shared_ptr<const std::vector<Callback>> TriggerCheck(Table<Callback>& table,
                                                                     std::string_view eventID) {
        auto it = table.find(eventID);
        if (it == table.end()) return nullptr;
        if (!it->second || it->second->empty()) {
            RemoveNullEvent(table, it);
            return nullptr;
        }
        return it->second;
    }
};

}  // namespace Lum
