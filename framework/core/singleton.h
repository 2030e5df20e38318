#pragma once
// Singleton<T>: a plain lazy single instance, made on first use.
//
//   class TipManager : public Singleton<TipManager> {
//       friend class Singleton<TipManager>;
//       TipManager() = default;
//       void Init() override { /* one-time set-up */ }
//   };
//   TipManager::Instance()->Show();
//
// Instance() constructs T, then calls Init(), then stores it: a virtual call from the base constructor would
// not reach the subclass. Main thread only; the first use must not race with another thread. The instance
// lives for the process.
namespace Lum {
struct CoreTesting;
}

template <class T>
class Singleton {
  public:
    static T* Instance() {
        if (!m_s_instance) {
            T* created = new T();
            created->Init();
            m_s_instance = created;
        }
        return m_s_instance;
    }

    virtual void Init() {}

  protected:
    Singleton() = default;
    // For a subclass's own DestroyInstance: the next Instance() makes a new one.
    static void DestroySingleton() {
        delete m_s_instance;
        m_s_instance = nullptr;
    }
    virtual ~Singleton() = default;

  private:
    friend struct Lum::CoreTesting;
    static inline T* m_s_instance = nullptr;
};
