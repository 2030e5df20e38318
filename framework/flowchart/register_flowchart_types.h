#pragma once
// Registers the step flowchart, its records and every framework operation (with its menu path).
namespace engine {
class TypeRegistry;
}

namespace Lum {

void RegisterFlowchartTypes(engine::TypeRegistry& types);

}  // namespace Lum
