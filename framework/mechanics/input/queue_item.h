#pragma once
// QueueItem: an item of a QueueItemSelector carousel. SeatIndex is its seat (-1 off the seats); the two
// operations are told when a move starts (whether it tweens, and for how long) and do nothing here: a
// level's item components derive from it.
#include "engine/core/component.h"

class QueueItem : public engine::Component {
  public:
    int SeatIndex = -1;

    virtual void OnMoveToShow(bool tweening, float duration) {
        (void)tweening;
        (void)duration;
    }
    virtual void OnMoveToSeat(bool tweening, float duration) {
        (void)tweening;
        (void)duration;
    }
};
