/*
 * Keeps one audio clip per file and gives it back only when header, size and sample checksum all
 * agree. LoadOrMake is the usual way through: it tries Read, falls back to the caller's make
 * function and hands the new clip to Write for the next run. Read and Write share the Header
 * layout and SampleSum, so a change to either needs a new format version to keep older files from
 * being misread.
 */
#include "platform/audio/ClipCache.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'H', 'W', 'C', 'L', 'I', 'P', '\r', '\n'};

// The header as it lies in the file; every field has a fixed width and no padding falls between
// them, so the struct is the layout.
struct Header {
    char magic[8];
    std::uint32_t version;
    std::uint32_t channels;
    std::uint32_t rate;
    std::uint32_t reserved;
    std::uint64_t key;
    std::uint64_t frames;
    std::uint64_t checksum;
};
// 8 bytes of magic, four 4-byte fields and three 8-byte ones make 8 + 16 + 24 = 48; padding or a
// wider field stops the build here instead of shifting the file layout.
static_assert(sizeof(Header) == 48);

std::uint64_t SampleSum(const std::vector<float>& samples) {
    return ClipCache::Fingerprint(
        std::string_view(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(float)));
}

bool WriteAll(int fd, const void* data, std::size_t size) {
    const auto* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t wrote = ::write(fd, at, size);
        // A signal may interrupt the call before any byte went out, so it is tried again. A short
        // write is no failure either: the loop carries on with the rest.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        at += wrote;
        size -= static_cast<std::size_t>(wrote);
    }
    return true;
}

}  // namespace

std::uint64_t ClipCache::Fingerprint(std::string_view bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (unsigned char c : bytes) {
        // Xor before multiply is what makes this FNV-1a, and the product is meant to wrap at 64
        // bits. Reading the bytes as unsigned char keeps values above 127 from being sign-extended
        // into the upper half of the hash.
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::shared_ptr<AudioClip> ClipCache::Read(const fs::path& file, std::uint64_t key, std::string name,
                                           std::string& problem) {
    // A missing file returns null without any text, so a message left from an earlier call would
    // pass for a failure.
    problem.clear();
    std::error_code error;
    if (!fs::exists(file, error)) return nullptr;
    const auto size = fs::file_size(file, error);
    if (error) {
        problem = file.string() + " cannot be read (" + error.message() + ")";
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    Header header{};
    if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header)) {
        problem = file.string() + " is too short to be a cached clip";
        return nullptr;
    }
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        problem = file.string() + " is not a cached clip";
        return nullptr;
    }
    if (header.version != kFormatVersion || header.key != key) {
        problem = file.string() + " holds another version of the clip";
        return nullptr;
    }
    // The size is checked before anything is allocated, so a lying header cannot ask for memory
    // the file does not hold.
    const std::uint64_t channels = header.channels;
    // Dividing the file size, rather than multiplying the header's frame count, keeps a huge count
    // from wrapping round. A stereo file of 4048 bytes allows (4048 - 48) / 4 / 2 = 500 frames at
    // most; the product below then cannot overflow and must match the size exactly.
    const bool shapeFits = (channels == 1 || channels == 2) && header.rate > 0 && header.frames > 0 &&
                           header.frames <= (size - sizeof header) / sizeof(float) / channels;
    if (!shapeFits || size != sizeof header + header.frames * channels * sizeof(float)) {
        problem = file.string() + " is cut short or has a damaged header";
        return nullptr;
    }
    std::vector<float> samples(static_cast<std::size_t>(header.frames * channels));
    if (!in.read(reinterpret_cast<char*>(samples.data()),
                 static_cast<std::streamsize>(samples.size() * sizeof(float)))) {
        problem = file.string() + " is cut short";
        return nullptr;
    }
    if (SampleSum(samples) != header.checksum) {
        problem = file.string() + " is damaged (its samples do not match their checksum)";
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), static_cast<int>(channels), static_cast<int>(header.rate),
                                       std::move(samples));
}

bool ClipCache::Write(const fs::path& file, std::uint64_t key, const AudioClip& clip, std::string& problem) {
    problem.clear();
    std::error_code error;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
    if (error) {
        problem = "cannot create " + file.parent_path().string() + " (" + error.message() + ")";
        return false;
    }
    // The zeroed struct also gives the reserved field its 0.
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.channels = static_cast<std::uint32_t>(clip.channels());
    header.rate = static_cast<std::uint32_t>(clip.frequency());
    header.key = key;
    header.frames = static_cast<std::uint64_t>(clip.samples());
    header.checksum = SampleSum(clip.Data());

    // One game holds the save directory at a time, so the process id keeps temporary names apart
    // well enough; one left by a killed run is replaced by the next write.
    const fs::path temporary = file.string() + ".tmp-" + std::to_string(::getpid());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        problem = "cannot write " + temporary.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    bool ok =
        WriteAll(fd, &header, sizeof header) && WriteAll(fd, clip.Data().data(), clip.Data().size() * sizeof(float));
    // Synced before the rename: a power cut must not leave the new name on an empty file.
    ok = ::fsync(fd) == 0 && ok;
    // Saved now because close may change errno before the message is built.
    const int writeErrno = errno;
    // close stands left of && so that the descriptor is released even after a failed write or
    // sync.
    ok = ::close(fd) == 0 && ok;
    if (ok) {
        fs::rename(temporary, file, error);
        if (!error) return true;
        problem = "cannot move " + temporary.string() + " to " + file.string() + " (" + error.message() + ")";
    } else {
        problem = "cannot write " + temporary.string() + " (" + std::strerror(writeErrno) + ")";
    }
    // Only failures get this far; the temporary file is not left beside the cache.
    fs::remove(temporary, error);
    return false;
}

ClipCache::Result ClipCache::LoadOrMake(const fs::path& file, std::uint64_t key, std::string name,
                                        const std::function<std::shared_ptr<AudioClip>()>& make) {
    Result result;
    result.clip = Read(file, key, name, result.problem);
    if (result.clip) {
        result.fromCache = true;
        return result;
    }
    std::string readProblem = std::move(result.problem);
    // make may return null too; nothing is written then, and the result carries no clip.
    result.clip = make();
    result.problem = readProblem.empty() ? "" : readProblem + "; it is made again";
    if (!result.clip) return result;
    std::string writeProblem;
    // A failed write only adds text: the clip just made is returned all the same.
    if (!Write(file, key, *result.clip, writeProblem))
        result.problem += (result.problem.empty() ? "" : "; ") + writeProblem + "; the clip is made again next time";
    return result;
}

}  // namespace engine
