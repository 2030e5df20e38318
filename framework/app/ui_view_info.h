#pragma once
// UIViewInfo: a window behaviour (view type, layer, add and close modes), shared by many windows.
#include "framework/app/ui_layer.h"

enum class UIViewType { FullView = 0, Window = 1, Fix = 2, Alter = 3, Tip = 4 };
// Replace: the window replaces its layer's top window. Stack: it goes on top and onto the pop-up stack.
enum class UIAddMode { Replace = 0, Stack = 1 };
// PopAll, PopWin: destroy the window; Hide: deactivate it; Move, Recycle: leave the object as it is.
enum class UICloseMode { PopAll = 0, PopWin = 1, Hide = 2, Move = 3, Recycle = 4 };

struct UIViewInfo {
    UIViewType viewType = UIViewType::FullView;
    UILayer layer = UILayer::LowLayer;
    UIAddMode addMode = UIAddMode::Replace;
    UICloseMode closeMode = UICloseMode::PopAll;

    UIViewInfo() = default;
    UIViewInfo(UIViewType type, UILayer l, UIAddMode add, UICloseMode close)
        : viewType(type), layer(l), addMode(add), closeMode(close) {}
};
