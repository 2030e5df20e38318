// The schema checks of the content kinds the packer knows. Each kind's check sits here so that the packer
// stays ignorant of what a scene, a template or a data asset holds.
#include "tools/orvpack/packer.h"

namespace orvpack {

namespace {

// The common frame of every JSON content file: an object with "format": 1. The full schema of scenes,
// templates and data assets (object nodes, transforms, component records) is checked by the check that
// replaces this one for their extensions.
void CheckFormat(const std::string&, const nlohmann::ordered_json& document,
                 std::vector<SchemaProblem>& problems) {
    if (!document.is_object()) {
        problems.push_back({"", "the file must hold an object"});
        return;
    }
    const auto format = document.find("format");
    if (format == document.end())
        problems.push_back({"", "missing \"format\""});
    else if (*format != 1)
        problems.push_back({"/format", "unknown \"format\"; this packer reads format 1"});
}

}  // namespace

void RegisterContentChecks() {
    for (const char* extension : {".scene", ".template", ".asset"}) SetSchemaCheck(extension, CheckFormat);
}

}  // namespace orvpack
