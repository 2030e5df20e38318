/*
 * Copies one bool parameter to another within begin.
 */
#include "framework/flowchart/set_boolean.h"

namespace Lum {

void SetBoolean::OnBegin() {
    // Inequality inverts on demand: true with IsReverse set gives false.
    Parameter.SetValue(Reference.GetValue() != IsReverse);
    End(false);
}

}  // namespace Lum
