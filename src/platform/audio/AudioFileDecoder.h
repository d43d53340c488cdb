#pragma once
// AudioFileDecoder: a music file (Ogg Vorbis, Opus, MP3, FLAC, WAV and what else libsndfile
// reads) decoded into an AudioClip. Decoding a long track takes a while: callers run it off the
// frame. At most `maxSeconds` are decoded (a clip holds every sample in memory); a longer file
// plays its beginning, which `truncated` reports.
#include <atomic>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace engine {

struct AudioFileDecoder {
    struct Result {
        std::shared_ptr<AudioClip> clip;  // null when the file did not decode
        std::string error;
        bool truncated = false;
    };
    static constexpr double kDefaultMaxSeconds = 15.0 * 60.0;

    // `cancel`, when given, is polled between blocks; a cancelled decode returns no clip.
    static Result Decode(const std::string& path, double maxSeconds = kDefaultMaxSeconds,
                         const std::atomic<bool>* cancel = nullptr);
};

}  // namespace engine
