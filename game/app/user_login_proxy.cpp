#include "game/app/user_login_proxy.h"

namespace Game {

void UserLoginProxy::ConnectToServer() {
    // The reply is dropped: nothing is held that could outlive the proxy.
    m_request.StartGet("", [](const std::string&, const std::optional<Lum::Error>&) {});
}

void UserLoginProxy::ActionManager(const std::string&, const std::optional<Lum::Error>&) {}

}  // namespace Game
