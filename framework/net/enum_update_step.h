#pragma once
// The steps of a remote resource update. kDownloadMeta is never entered: the manifest download happens
// while the step is still kCheckStep.
namespace Lum {

enum class EnumUpdateStep {
    kCheckStep = 0,
    kDownloadMeta = 1,
    kGetDiff = 2,
    kDownloadStep = 3,
    kUnzipStep = 4,
};

}  // namespace Lum
