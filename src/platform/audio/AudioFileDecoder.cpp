#include "platform/audio/AudioFileDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine {

AudioFileDecoder::Result AudioFileDecoder::Decode(const std::string& path, double maxSeconds, const std::atomic<bool>* cancel) {
    Result result;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        result.error = sf_strerror(nullptr);
        return result;
    }
    if (info.channels < 1 || info.samplerate < 1000 || info.samplerate > 384000) {
        sf_close(file);
        result.error = "unsupported channel count or sample rate";
        return result;
    }
    // Mono stays mono; anything wider is folded to stereo (the mixer plays one or two channels).
    const int inChannels = info.channels, outChannels = std::min(inChannels, 2);
    const sf_count_t limit = static_cast<sf_count_t>(maxSeconds * info.samplerate);
    std::vector<float> block(static_cast<std::size_t>(4096 * inChannels));
    std::vector<float> samples;
    if (info.frames > 0) samples.reserve(static_cast<std::size_t>(std::min<sf_count_t>(info.frames, limit) * outChannels));
    sf_count_t frames = 0;
    while (frames < limit) {
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            sf_close(file);
            result.error = "cancelled";
            return result;
        }
        const sf_count_t want = std::min<sf_count_t>(4096, limit - frames);
        const sf_count_t got = sf_readf_float(file, block.data(), want);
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
        result.truncated = sf_readf_float(file, block.data(), 1) > 0;
    }
    const int error = sf_error(file);
    sf_close(file);
    if (frames == 0) {
        result.error = error ? sf_error_number(error) : "no audio in the file";
        return result;
    }
    result.clip = std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), outChannels, info.samplerate,
                                              std::move(samples));
    return result;
}

}  // namespace engine
