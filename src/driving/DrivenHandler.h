#pragma once
// DrivenHandler: the odometer's total over every run of the game, in kilometres, kept under
// TOTAL_DRIVEN_KEY and shown as "12.35 KM" (at most two decimals; a total of 0 shows " KM").
// Each Add is one committed store write, so a killed game keeps all but the last chord.
//
// A stored total that is not a finite, non-negative number reads as 0 with an error line (once
// per handler); the next Add replaces it with a sound total.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Text;
}

class DrivenHandler : public engine::Component {
public:
    // ---- settings ----
    engine::Ref<engine::Text> DisplayText;  // optional

    float GetTravelled();
    std::string GetFormated();
    static std::string Formated(float km);
    void Add(float distence);
    // Back to 0; the label is not refreshed.
    void ResetDistence();

protected:
    void Start() override;

private:
    bool StoredTotalSound(float& value);
    bool reported = false;
};
