#pragma once
// Lum::UpdateDataEntity: what "metaDownloadFinish" carries: the total download size as text, or an error
// (and then an empty text).
#include <optional>
#include <string>

#include "framework/core/error.h"

namespace Lum {

struct UpdateDataEntity {
    std::string data;
    std::optional<Error> error;
};

}  // namespace Lum
