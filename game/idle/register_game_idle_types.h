#pragma once
// The idle economy's registration: its components, records and data assets with their authored fields.
// The runner and the tests call it before loading a bar.
#include "engine/core/type_registry.h"

void RegisterGameIdleTypes(engine::TypeRegistry& types);
