#pragma once
// Lum::OperationAttribute: the menu path under which tools offer an operation class, kept in one list that
// tools and tests read.
//
//   Lum::RegisterOperation("Lum.WaitSeconds", "Time/WaitSeconds");
//   for (const Lum::OperationMenuItem& item : Lum::RegisteredOperations()) ...
#include <string>
#include <vector>

namespace Lum {

struct OperationMenuItem {
    std::string type;      // registered full name
    std::string MenuItem;  // "Group/Class"
};

// A type given again with the same path is a no-op; with another path, the later one is kept.
void RegisterOperation(const std::string& type, const std::string& menuItem);
// In registration order.
const std::vector<OperationMenuItem>& RegisteredOperations();
// The path of a registered type; empty when it has none.
std::string OperationMenuPath(const std::string& type);

}  // namespace Lum
