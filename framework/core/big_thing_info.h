#pragma once
// BigThingInfo: the item bundle record of thing_info.h with an arbitrary-precision count, for economies whose
// numbers outgrow 32 bits. Its count reads back in full ("1_2:100000000000000000000").
#include "framework/core/thing_info.h"

using BigThingInfo = Lum::ThingInfoOf<mpz_class>;
