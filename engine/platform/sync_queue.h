#pragma once
// A first-in-first-out queue that any thread may post to, drained by one consumer (the main thread).
//
//   engine::SyncQueue<Message> inbox;
//   inbox.Push(message);                            // any thread; false once closed
//   while (auto head = inbox.Front()) {             // main thread: look, work, then remove
//       Handle(*head);
//       inbox.Pop();
//   }
//   inbox.Close();                                  // at quit: later pushes are dropped
//
// Contracts:
// - Push keeps one total order across all threads (one mutex). Once closed, Push drops the item and
//   returns false; items already queued stay and can still be taken.
// - Front returns a copy of the head, so the caller works outside the lock; Pop removes the head and
//   reports whether there was one; TryPop removes and returns it; TakeAll empties the queue at once.
// - None of them wait. A queue that workers may post to at exit belongs in engine::Immortal.
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class SyncQueue {
  public:
    bool Push(T item) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_) return false;
        items_.push_back(std::move(item));
        return true;
    }

    std::optional<T> Front() const {
        std::lock_guard<std::mutex> lock(mutex_);
        if (items_.empty()) return std::nullopt;
        return items_.front();
    }

    bool Pop() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (items_.empty()) return false;
        items_.pop_front();
        return true;
    }

    std::optional<T> TryPop() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (items_.empty()) return std::nullopt;
        std::optional<T> head(std::move(items_.front()));
        items_.pop_front();
        return head;
    }

    std::vector<T> TakeAll() {
        std::deque<T> taken;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            taken.swap(items_);
        }
        return std::vector<T>(std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()));
    }

    void Close() {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }

    bool IsClosed() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return closed_;
    }

    std::size_t Size() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return items_.size();
    }

    bool Empty() const { return Size() == 0; }

  private:
    mutable std::mutex mutex_;
    std::deque<T> items_;
    bool closed_ = false;
};

}  // namespace engine
