#include "framework/flowchart/if_boolean.h"

namespace Lum {

void IfBoolean::OnUpdate() {
    const bool condition = Parameter.GetValue() != IsReverse;
    if (IsLoop) {
        if (condition) End(false);
        return;
    }
    End(!condition);
}

}  // namespace Lum
