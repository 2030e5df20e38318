#include "framework/net/reachability.h"

namespace Lum {

void Reachability::Init(float gap) {
    m_gap = gap;
    m_curNetStatus = engine::Network::reachability();
}

}  // namespace Lum
