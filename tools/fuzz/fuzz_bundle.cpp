/*
 * Opens one input three times in a silenced World: as a whole bundle, as the content of two
 * entries in a well-formed zip, and as the .bundle.json of another. The wrapping matters because
 * random bytes seldom form a valid archive, so the code behind the zip reader would rarely run.
 * Each result goes through Exercise before the next is opened.
 */
#include "tools/fuzz/fuzz_bundle.h"

#include <span>
#include <string_view>

#include "engine/bundles/bundle_file.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/core/world.h"

namespace fuzz_bundle {

namespace {

void Exercise(const engine::Ref<engine::BundleFile>& bundle) {
    // Bytes that do not open as a bundle end here.
    if (!bundle) return;
    (void)bundle->ScenePaths();
    for (const std::string& name : bundle->AssetNames()) {
        (void)bundle->Contains(name);
        (void)bundle->Load(name);
    }
    (void)bundle->LoadAll();
    bundle->Unload(true);
}

}  // namespace

int FuzzOne(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    engine::World world;
    world.console().SetCapture(false);
    world.console().SetEcho(false);
    Exercise(engine::BundleFile::OpenFromMemory(bytes, "fuzz.orv"));

    // The same bytes as entry content reach the JSON readers and the bundle-info check.
    engine::BundleWriter writer(engine::BundleWriter::Form::BareZip);
    writer.Add("Default/fuzz.manifest", bytes, engine::BundleWriter::Compression::Store);
    writer.Add("Default/fuzz.txt", bytes, engine::BundleWriter::Compression::Store);
    Exercise(engine::BundleFile::OpenFromMemory(writer.ToBytes(), "content.orv"));
    engine::BundleWriter info(engine::BundleWriter::Form::BareZip);
    info.Add(".bundle.json", bytes, engine::BundleWriter::Compression::Store);
    Exercise(engine::BundleFile::OpenFromMemory(info.ToBytes(), "info.orv"));
    return 0;
}

}  // namespace fuzz_bundle
