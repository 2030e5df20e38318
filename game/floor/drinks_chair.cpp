#include "game/floor/drinks_chair.h"

void DrinksChair::UpdateDrinking() {}
