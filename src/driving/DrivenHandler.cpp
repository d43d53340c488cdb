/*
 * Adds driven distance to one stored total and shows it. Reads go through StoredTotalSound, which
 * turns a damaged value into 0 and reports that to its caller. GetTravelled needs only the number,
 * while Add uses the answer to choose between adding and overwriting.
 */
#include "driving/DrivenHandler.h"

#include <cmath>

#include "core/PrefKeys.h"
#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Format.h"
#include "platform/ui/Text.h"

using Pluginss::PrefKeys;
using Pluginss::PrefsStore;

bool DrivenHandler::StoredTotalSound(float& value) {
    value = PrefsStore::GetFloat(PrefKeys::TOTAL_DRIVEN_KEY, 0.0f);
    // The finite test catches NaN and infinity, the comparison a negative total.
    if (std::isfinite(value) && value >= 0) return true;
    if (!reported) {
        reported = true;
        engine::Debug::LogError(engine::Format("The stored distance driven ({0}) is damaged; counting from 0", value));
    }
    value = 0;
    return false;
}

float DrivenHandler::GetTravelled() {
    float value = 0;
    StoredTotalSound(value);
    return value;
}

std::string DrivenHandler::Formated(float km) { return engine::FormatHashPattern(km, 2, 7) + " KM"; }

std::string DrivenHandler::GetFormated() { return Formated(GetTravelled()); }

void DrivenHandler::Add(float distence) {
    if (!std::isfinite(distence) || distence < 0) {
        engine::Debug::LogError(engine::Format("DrivenHandler: ignored a distance of {0}", distence));
        return;
    }
    float total = 0;
    // A damaged total has to be overwritten, because adding to NaN or infinity would never bring
    // it back. `total` is 0 in that case, so the label's sum below holds for both branches.
    if (StoredTotalSound(total))
        PrefsStore::SetFloatAdd(PrefKeys::TOTAL_DRIVEN_KEY, distence);
    else
        PrefsStore::SetFloat(PrefKeys::TOTAL_DRIVEN_KEY, distence);
    // The same float sum the store keeps, without reading it back.
    if (DisplayText) DisplayText->text = Formated(total + distence);
}

void DrivenHandler::ResetDistence() { PrefsStore::SetFloat(PrefKeys::TOTAL_DRIVEN_KEY, 0.0f); }

void DrivenHandler::Start() {
    if (DisplayText) DisplayText->text = GetFormated();
}
