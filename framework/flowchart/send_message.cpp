/*
 * Reads both parameters and finishes within its own begin; a missing Content arrives at
 * ReceiveMessage as no text, not as an empty string.
 */
#include "framework/flowchart/send_message.h"

#include <any>

#include "framework/core/cross_ctx_evt_manager.h"

namespace Lum {

void SendMessage::OnBegin() {
    const std::optional<std::string> id = Message.GetValue();
    if (id && !id->empty()) {
        const std::optional<std::string> content = Content.GetValue();
        CrossCtxEvtManager::PubEvt(*id, content ? std::any(*content) : std::any());
    }
    End(false);
}

}  // namespace Lum
