#include "framework/flowchart/operation_attribute.h"

namespace Lum {

namespace {
std::vector<OperationMenuItem>& Items() {
    static std::vector<OperationMenuItem> items;
    return items;
}
}  // namespace

void RegisterOperation(const std::string& type, const std::string& menuItem) {
    for (OperationMenuItem& item : Items())
        if (item.type == type) {
            item.MenuItem = menuItem;
            return;
        }
    Items().push_back({type, menuItem});
}

const std::vector<OperationMenuItem>& RegisteredOperations() {
    return Items();
}

std::string OperationMenuPath(const std::string& type) {
    for (const OperationMenuItem& item : Items())
        if (item.type == type) return item.MenuItem;
    return {};
}

}  // namespace Lum
