#include "platform/audio/AudioFileDecoder.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include <dlfcn.h>
#include <sndfile.h>

namespace engine {
namespace {

// libsndfile and the codecs behind it (FLAC, Vorbis, Opus, MP3, LAME: a dozen libraries) load on
// the first decode, not with the game: most runs never decode a file, and loading them at start
// costs every start a few milliseconds.
struct SndFile {
    decltype(&::sf_open) sf_open = nullptr;
    decltype(&::sf_close) sf_close = nullptr;
    decltype(&::sf_readf_float) sf_readf_float = nullptr;
    decltype(&::sf_error) sf_error = nullptr;
    decltype(&::sf_strerror) sf_strerror = nullptr;
    decltype(&::sf_error_number) sf_error_number = nullptr;
    std::string problem;  // why decoding is impossible; empty when the library is there
};

// Loaded once, by whichever thread decodes first (a static's initialisation is thread-safe).
const SndFile& Library() {
    static const SndFile library = [] {
        SndFile lib;
        void* handle = dlopen("libsndfile.so.1", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            lib.problem = std::string("no audio decoder: ") + (why ? why : "libsndfile.so.1 cannot be loaded");
            return lib;
        }
        auto bind = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
            if (!function && lib.problem.empty())
                lib.problem = std::string("no audio decoder: libsndfile has no ") + name;
        };
        bind(lib.sf_open, "sf_open");
        bind(lib.sf_close, "sf_close");
        bind(lib.sf_readf_float, "sf_readf_float");
        bind(lib.sf_error, "sf_error");
        bind(lib.sf_strerror, "sf_strerror");
        bind(lib.sf_error_number, "sf_error_number");
        return lib;
    }();
    return library;
}

}  // namespace

AudioFileDecoder::Result AudioFileDecoder::Decode(const std::string& path, double maxSeconds,
                                                  const std::atomic<bool>* cancel) {
    Result result;
    const SndFile& lib = Library();
    if (!lib.problem.empty()) {
        result.error = lib.problem;
        return result;
    }
    SF_INFO info{};
    SNDFILE* file = lib.sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        result.error = lib.sf_strerror(nullptr);
        return result;
    }
    if (info.channels < 1 || info.samplerate < 1000 || info.samplerate > 384000) {
        lib.sf_close(file);
        result.error = "unsupported channel count or sample rate";
        return result;
    }
    // Mono stays mono; anything wider is folded to stereo (the mixer plays one or two channels).
    const int inChannels = info.channels, outChannels = std::min(inChannels, 2);
    const sf_count_t limit = static_cast<sf_count_t>(maxSeconds * info.samplerate);
    std::vector<float> block(static_cast<std::size_t>(4096 * inChannels));
    std::vector<float> samples;
    if (info.frames > 0)
        samples.reserve(static_cast<std::size_t>(std::min<sf_count_t>(info.frames, limit) * outChannels));
    sf_count_t frames = 0;
    while (frames < limit) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            lib.sf_close(file);
            result.error = "cancelled";
            return result;
        }
        const sf_count_t want = std::min<sf_count_t>(4096, limit - frames);
        const sf_count_t got = lib.sf_readf_float(file, block.data(), want);
        if (got <= 0) break;
        for (sf_count_t f = 0; f < got; ++f) {
            const float* in = &block[static_cast<std::size_t>(f * inChannels)];
            if (outChannels == 1) {
                samples.push_back(in[0]);
            } else {
                float left = in[0], right = in[1];
                for (int c = 2; c < inChannels; ++c) {  // extra channels into both sides, halved
                    left += in[c] * 0.5f;
                    right += in[c] * 0.5f;
                }
                samples.push_back(left);
                samples.push_back(right);
            }
        }
        frames += got;
    }
    if (frames >= limit) {
        result.truncated = lib.sf_readf_float(file, block.data(), 1) > 0;
    }
    const int error = lib.sf_error(file);
    lib.sf_close(file);
    if (frames == 0) {
        result.error = error ? lib.sf_error_number(error) : "no audio in the file";
        return result;
    }
    result.clip = std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), outChannels, info.samplerate,
                                              std::move(samples));
    return result;
}

}  // namespace engine
