#include "framework/net/register_net_types.h"

#include "framework/net/download_manager.h"
#include "framework/net/reachability.h"

namespace Lum {

void RegisterNetTypes(engine::TypeRegistry& types) {
    types.Component<Reachability>("Lum.Reachability");
    types.Component<DownloadManager>("Lum.DownloadManager");
}

}  // namespace Lum
