#include "platform/prefs/PlayerPrefs.h"

#include "platform/engine/Debug.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace engine {
namespace {

std::unique_ptr<PreferenceStore>& Installed() {
    // A file store still installed at exit checkpoints from its destructor and may log. Statics
    // die in reverse order of construction, so the log sink is brought up before this holder
    // (a capture touches it) and outlives it.
    static std::unique_ptr<PreferenceStore> store = [] {
        LogCapture bringUpTheSink;
        return std::unique_ptr<PreferenceStore>();
    }();
    return store;
}

}  // namespace

void PlayerPrefs::SetStore(std::unique_ptr<PreferenceStore> store) {
    auto& installed = Installed();
    // Destroy the old store before the new one takes over, so a file store closes its file before
    // a replacement on the same file opens it.
    installed.reset();
    installed = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

PreferenceStore& PlayerPrefs::Store() {
    auto& installed = Installed();
    if (!installed) installed = std::make_unique<MemoryPreferenceStore>();
    return *installed;
}

}  // namespace engine
