#pragma once
// AIBase<A, D, E>: an actor's state machine; the actor is every state's entity.
#include "framework/core/fsm_machine.h"

template <class A, class D, class E>
class AIBase : public FSMMachine<A*, E> {
  public:
    explicit AIBase(A* actor) : FSMMachine<A*, E>(actor) {}
};
