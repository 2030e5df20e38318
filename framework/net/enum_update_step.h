#pragma once
// The steps of a remote resource update.
namespace Lum {

enum class EnumUpdateStep {
    kNoneStep = 0,
    kCheckStep,
    kDownloadMetaStep,
    kDownloadStep,
    kUnzipStep,
    kFinishStep,
};

}  // namespace Lum
