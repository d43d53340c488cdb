#pragma once
// ClipCache: synthesised clips kept as files, so a clip that takes tens of milliseconds to make
// is made once per machine rather than on every start. A cache file holds one clip under a key
// (a fingerprint of everything the clip was made from, the synthesiser's version included):
//
//   "HWCLIP\r\n"  u32 format version  u32 channels  u32 sample rate  u32 0
//   u64 key  u64 frames  u64 FNV-1a of the samples  then the float samples (host order)
//
// The file is trusted only when every field checks out and its size is exactly what the header
// says; anything else (short, damaged, another key, a foreign file) is reported and the clip made
// again. Writes go to a temporary file that is renamed over the old one once complete and synced,
// so a kill mid-write leaves the old file or none, never half of one.
//
// Nothing here logs or touches engine state, so it may run on a worker thread; what went wrong
// comes back as text for the caller to log.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioClip.h"

namespace engine {

class ClipCache {
public:
    static constexpr std::uint32_t kFormatVersion = 1;

    struct Result {
        std::shared_ptr<AudioClip> clip;
        bool fromCache = false;
        // Why the cache file was not used or could not be written; empty when all went well (a
        // missing file is no problem: it is simply made).
        std::string problem;
    };

    // FNV-1a (64 bit) of `bytes`, continuing from `seed`; chain calls to fingerprint several parts.
    static std::uint64_t Fingerprint(std::string_view bytes, std::uint64_t seed = 14695981039346656037ull);

    // The clip in `file` if it was stored under `key`; else null with `problem` set (empty for a
    // file that does not exist).
    static std::shared_ptr<AudioClip> Read(const std::filesystem::path& file, std::uint64_t key, std::string name,
                                           std::string& problem);
    // Stores `clip` under `key`, creating the folder; false with `problem` set.
    static bool Write(const std::filesystem::path& file, std::uint64_t key, const AudioClip& clip,
                      std::string& problem);
    // The cached clip, else `make()` stored for the next time. A clip that cannot be stored is
    // still returned.
    static Result LoadOrMake(const std::filesystem::path& file, std::uint64_t key, std::string name,
                             const std::function<std::shared_ptr<AudioClip>()>& make);
};

}  // namespace engine
