/*
 * Turns the order of component callbacks into strings that a test can compare, such as "r.Awake"
 * for the default label. Several Recorders can share one Journal, so entries from different
 * objects stand in the order the calls came.
 */
#pragma once
// A component that writes every callback it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace testsupport {

struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& who, const std::string& what) { entries.push_back(who + "." + what); }
    int Count(const std::string& entry) const {
        int n = 0;
        for (auto& e : entries) n += e == entry;
        return n;
    }
};

class Recorder : public engine::Component {
public:
    // Not owned. While it is null the callbacks leave no entry, so set it before the first
    // callback a test wants to see.
    Journal* journal = nullptr;
    std::string label = "r";
    bool recordFrames = true;  // Update and LateUpdate every frame

protected:
    void Add(const char* what) {
        if (journal) journal->Add(label, what);
    }
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override {
        Add("Start");
        // Started from Start, the probe logs one EndOfFrame entry and finishes; it does not repeat
        // each frame.
        StartRoutine(EndOfFrameProbe());
    }
    void Update() override {
        if (recordFrames) Add("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Add("LateUpdate");
    }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }
    engine::Routine EndOfFrameProbe() {
        co_await engine::EndOfFrame();
        Add("EndOfFrame");
    }
};

}  // namespace testsupport
