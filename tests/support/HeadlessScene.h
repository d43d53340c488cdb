#pragma once
// Test fixture: a fresh engine with an empty live scene, a memory preference store and a quiet
// log, stepped in fixed 1/60 s frames.
#include <gtest/gtest.h>
#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/PlayerPrefs.h"

namespace testsupport {

class HeadlessScene : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        engine::PlayerPrefs::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Engine::Get().Reset();
        log = std::make_unique<engine::LogCapture>();
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        log.reset();
        engine::Debug::SetEchoToStderr(true);
    }

    engine::Scene& scene() { return engine::Engine::Get().ActiveScene(); }
    engine::GameObject* Create(std::string name, engine::Transform* parent = nullptr) {
        return scene().CreateGameObject(std::move(name), parent);
    }
    // Runs whole frames until `seconds` of game time have passed (at least one frame).
    void Step(float seconds) {
        int frames = std::max(1, static_cast<int>(seconds / kStep + 0.5f));
        for (int i = 0; i < frames; ++i) engine::Engine::Get().Frame(kStep);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::Get().Frame(kStep);
    }

    std::unique_ptr<engine::LogCapture> log;
};

}  // namespace testsupport
