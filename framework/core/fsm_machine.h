#pragma once
// A finite-state machine over an owner and a state identifier (usually an enumeration). The owner registers
// its states, makes the first transition by identifier and calls FSMUpdate once per frame.
//
//   FSMMachine<Customer*, ECustomerState> fsm(this);
//   fsm.RegisterState(std::make_unique<Walk>());
//   fsm.ChangeState(ECustomerState::Walk);
//
// A transition asked for inside Enter, Execute or Exit runs at once, nested; Exit of the old state always
// completes before Enter of the new one. Main thread only.
#include <map>
#include <memory>
#include <stdexcept>

#include "framework/core/fsm_state.h"

template <class EntityType, class TransitionId>
class FSMMachine {
  public:
    using State = FSMState<EntityType, TransitionId>;

    explicit FSMMachine(EntityType owner) : m_owner(owner) {}
    virtual ~FSMMachine() = default;
    FSMMachine(const FSMMachine&) = delete;
    FSMMachine& operator=(const FSMMachine&) = delete;

    // Takes ownership and returns the state (null for null). A state without an identifier, or one whose
    // identifier is taken, throws std::invalid_argument; the first registration stays.
    State* RegisterState(std::unique_ptr<State> state) {
        if (!state) return nullptr;
        state->RegisterState(m_owner);
        const TransitionId id = state->StateID();
        if (m_stateDic.count(id) != 0)
            throw std::invalid_argument("An item with the same key has already been added.");
        State* raw = state.get();
        m_stateDic.emplace(id, std::move(state));
        return raw;
    }

    State* GetState(TransitionId stateID) const {
        auto it = m_stateDic.find(stateID);
        if (it == m_stateDic.end())
            throw std::out_of_range("There is no State assiciated with that definition");
        return it->second.get();
    }

    State* ChangeState(TransitionId stateID) {
        State* state = GetState(stateID);
        ChangeState(state);
        return state;
    }

    void ChangeState(State* NewState) {
        if (NewState == m_currentState) return;
        if (m_currentState) m_currentState->Exit();
        m_currentState = NewState;
        if (m_currentState) m_currentState->Enter();
    }

    // The current state's identifier, or the identifier type's default (which may be a real state's).
    TransitionId GetCurrentState() const {
        return m_currentState ? m_currentState->StateID() : TransitionId{};
    }

    void FSMUpdate() {
        if (m_currentState) m_currentState->Execute();
    }

    EntityType Owner() const { return m_owner; }
    State* CurrentState() const { return m_currentState; }

  private:
    EntityType m_owner;
    State* m_currentState = nullptr;
    std::map<TransitionId, std::unique_ptr<State>> m_stateDic;
};
