// orvpack <content folder> <output folder>: packs the content into bundles. Errors go to stderr as
// "file:line:column: message"; the exit code is 0, 1 for content errors, 2 for usage and I/O errors.
#include <cstdio>

#include "tools/orvpack/packer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: orvpack <content folder> <output folder>\n");
        return 2;
    }
    orvpack::RegisterContentChecks();
    const orvpack::Result result = orvpack::Pack(argv[1], argv[2]);
    for (const orvpack::Diagnostic& e : result.errors) std::fprintf(stderr, "%s\n", e.Text().c_str());
    if (result.exitCode == 0) std::printf("orvpack: wrote %zu files to %s\n", result.written.size(), argv[2]);
    return result.exitCode;
}
