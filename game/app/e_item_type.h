#pragma once
// EItemType: the kind of a level item, shared by the floor's ItemData and the level view.
enum class EItemType { Common = -1, None = 0, Necktie = 1, Dec = 2, Color = 3 };
