#include "shell/LoadingScreenSwitch.h"

#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"

namespace Pluginss {

int LoadingScreenSwitch::Last() const { return PrefsStore::GetInt(LastKey, 0); }
void LoadingScreenSwitch::SetLast(int value) { PrefsStore::SetInt(LastKey, value); }

void LoadingScreenSwitch::OnEnable() {
    if (loadingSprites.empty()) {
        engine::Debug::LogWarning("No loading sprites assigned to LoadingScreenSwitch");
        return;
    }
    const int count = static_cast<int>(loadingSprites.size());
    int last = Last();
    // A stored index beyond the list (the list shrank in an update, or the entry is damaged)
    // starts the cycle over at the first picture.
    if (last < 0 || last >= count) last = 0;
    if (image) image->sprite = loadingSprites[static_cast<std::size_t>(last)];
    SetLast((last + 1) % count);
}

}  // namespace Pluginss
