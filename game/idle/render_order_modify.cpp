#include "game/idle/render_order_modify.h"

void RenderOrderModify::Set(EMode mode, bool instance) {
    if (isModified_) return;
    _mode = mode;
    _renderOrder = 2000;
    _instance = instance;
}
