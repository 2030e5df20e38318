#pragma once
// Player: the player character, a walking actor steered by its attributes' two-axis moveInput (nothing in
// the game writes it yet). It runs on the mesh by velocity and faces its running direction.
#include "game/floor/actor_attributes.h"
#include "game/floor/floor_enums.h"
#include "game/floor/na_actor.h"

class Player : public NAActor<Player, PlayerAttributes, EPlayerState> {
  public:
    void Awake() override;
};
