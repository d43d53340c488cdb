// The music file and the synthesiser behind it. A track the reader takes is synthesised only up
// to a second here (the reader already bounds it to five minutes); the synthesiser itself gets
// the raw notes, whatever their numbers.
#include <cstring>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/audio/AudioClip.h"
#include "shell/MusicTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size > 0 && data[0] == '{') {
        std::string error;
        auto clip = MusicTrack::Parse(fuzz::Text(data, size), error);
        FUZZ_CHECK(clip || !error.empty());
        if (clip) FUZZ_CHECK(clip->length() <= engine::AudioClip::kMaxMelodySeconds + 1);
        return 0;
    }
    // Raw notes: 12 bytes each (midi, beats, velocity), a tempo in front.
    if (size < 4) return 0;
    float bpm = 0;
    std::memcpy(&bpm, data, 4);
    std::vector<engine::AudioClip::Note> notes;
    for (size_t at = 4; at + 12 <= size && notes.size() < 64; at += 12) {
        engine::AudioClip::Note note;
        std::memcpy(&note.midi, data + at, 4);
        std::memcpy(&note.beats, data + at + 4, 4);
        std::memcpy(&note.velocity, data + at + 8, 4);
        notes.push_back(note);
    }
    auto clip = engine::AudioClip::Melody("fuzz", notes, bpm, 0.35f, 0.25);
    FUZZ_CHECK(clip && clip->length() <= 0.26f);
    return 0;
}
