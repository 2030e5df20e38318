// orvmeta <folder> --version N --out <meta.json>: writes the update manifest of every file under the folder.
// Exit code 0, 1 for a file that cannot be listed (an unsafe name, an unreadable file), 2 for usage.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/orvmeta/manifest_writer.h"

int main(int argc, char** argv) {
    std::string folder, out;
    long version = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--version" && i + 1 < argc) {
            char* end = nullptr;
            version = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || version < 0 || version > 2147483647L) version = -1;
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (folder.empty() && !arg.starts_with("--")) {
            folder = arg;
        } else {
            folder.clear();
            break;
        }
    }
    if (folder.empty() || out.empty() || version < 0) {
        std::fprintf(stderr, "usage: orvmeta <folder> --version N --out <meta.json>\n");
        return 2;
    }
    std::string error;
    if (!orvmeta::WriteManifest(folder, static_cast<int>(version), out, error)) {
        std::fprintf(stderr, "file: %s\n", error.c_str());
        return 1;
    }
    std::printf("orvmeta: wrote %s\n", out.c_str());
    return 0;
}
