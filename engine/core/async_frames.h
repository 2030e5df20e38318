#pragma once
// How many frames each asynchronous engine operation takes. Operations count frames, never time, so a
// test that wants a slower bundle open or scene load changes one record and steps frames.
//
//   engine::AsyncFrames::Current().bundleOpen = 3;   // OpenAsync now finishes at the end of frame 3
//   ...
//   engine::AsyncFrames::Reset();                    // back to the defaults below
//
// The record is read when an operation starts: changing it does not affect operations already running.
// Main thread only.
namespace engine {

struct AsyncFrames {
    int resourceLoad = 1;        // ResourceStore::LoadAsync
    int unloadUnusedAssets = 1;  // ResourceStore::UnloadUnusedAssets
    int bundleOpen = 1;          // BundleFile::OpenAsync: the open happens at the end of this frame
    int bundleLoad = 1;          // BundleFile::LoadAsync
    int sceneLoad = 2;           // Scenes::LoadAsync: frames until progress reaches 0.9

    // The process-wide settings every operation reads.
    static AsyncFrames& Current() {
        static AsyncFrames current;
        return current;
    }
    static void Reset() { Current() = AsyncFrames{}; }
};

}  // namespace engine
