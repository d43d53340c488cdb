#pragma once
// AudioOutput: whether anything played in this process can be heard. The desktop backend says so
// once it has a sound device open; headless runs and a desktop without sound never do. Content
// made only to be heard (the synthesised menu theme) is not made while nobody listens; a test
// that wants it sets Heard itself.
namespace engine {

class AudioOutput {
public:
    static bool Heard() { return heard; }
    static void SetHeard(bool value) { heard = value; }

private:
    static inline bool heard = false;
};

}  // namespace engine
