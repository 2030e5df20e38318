#include "framework/app/register_app_types.h"

#include "framework/app/mono_initer.h"
#include "framework/app/pool_manager.h"
#include "framework/net/register_net_types.h"

namespace Lum {

void RegisterAppTypes(engine::TypeRegistry& types) {
    RegisterNetTypes(types);
    types.Component<MonoIniter>("MonoIniter");
    types.Component<PoolManager>("Lum.PoolManager").Field("root", &PoolManager::root);
}

}  // namespace Lum
