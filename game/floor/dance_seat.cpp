#include "game/floor/dance_seat.h"

void DanceSeat::UpdateDancing() {}
