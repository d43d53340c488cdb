// The condition bar's damage and repair, and the odometer: its label, its store entry (damaged
// values included) and the chords the truck's script counts.
#include <gtest/gtest.h>
#include <limits>

#include "core/PrefKeys.h"
#include "core/PrefsStore.h"
#include "driving/DrivenHandler.h"
#include "driving/DrivenVehicleScript.h"
#include "driving/HealthBar.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIFactory.h"
#include "support/HeadlessScene.h"

namespace {

using Pluginss::PrefKeys;
using Pluginss::PrefsStore;

class ConditionAndOdometerTest : public testsupport::HeadlessScene {
protected:
    // The text is created on the first call and kept in `label`, so handlers made later in the
    // same test write to the same text.
    engine::Text* Label() {
        if (!label)
            label = engine::UIFactory::CreateText(engine::UIFactory::CreateCanvas(scene(), "Hud")->transform(),
                                                  "Odometer", "");
        return label;
    }
    DrivenHandler* Handler() {
        // The tests that read the label run a frame after this call, because the handler fills in
        // its text during that frame.
        auto* h = Create("DrivenHandler")->AddComponent<DrivenHandler>();
        h->DisplayText = engine::Ref<engine::Text>(Label());
        return h;
    }
    engine::Text* label = nullptr;
};

TEST_F(ConditionAndOdometerTest, DamageLowersTheBarToZeroAndOnlyARepairRestoresIt) {
    engine::Image* bar =
        engine::UIFactory::CreatePanel(engine::UIFactory::CreateCanvas(scene(), "Hud")->transform(), "Bar");
    auto* health = Create("HealthBar")->AddComponent<HealthBar>();
    health->healthBarImage = engine::Ref<engine::Image>(bar);
    health->HealthBarUI = engine::Ref<engine::GameObject>(&bar->gameObject());

    health->Damage(30);
    // 100 less 30 leaves 70, and the fill is the health over 100, which gives 0.7.
    EXPECT_FLOAT_EQ(health->Health, 70);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.7f);
    // 80 is more than the 70 left, so the health stops at 0 instead of going to -10.
    health->Damage(80);
    EXPECT_FLOAT_EQ(health->Health, 0);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0);
    health->Damage(5);
    EXPECT_FLOAT_EQ(health->Health, 0);
    health->ResetHealth();
    EXPECT_FLOAT_EQ(health->Health, 100);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);

    // Odd input never reaches the bar.
    health->Damage(std::numeric_limits<float>::quiet_NaN());
    // NaN and a negative amount each leave the health at 100 and write one error line, hence the
    // count of 2. The hit on the empty bar above adds none.
    health->Damage(-20);
    EXPECT_FLOAT_EQ(health->Health, 100);
    EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 2);

    // HealthBarUI is the bar's own object in this test, so hiding and showing can be read from the
    // bar's active flag.
    health->HideUI();
    EXPECT_FALSE(bar->gameObject().activeSelf());
    health->ShowUI();
    EXPECT_TRUE(bar->gameObject().activeSelf());
}

TEST_F(ConditionAndOdometerTest, TheTotalShowsInKilometresWithAtMostTwoDecimals) {
    struct Case {
        float stored;
        const char* text;
    };
    // Zero shows no digit, only the unit, and a value below one loses its leading zero. 12.345 is
    // rounded to 12.35, while 3.1 and 1250 get no padding zeros.
    const Case cases[] = {{0, " KM"}, {12.345f, "12.35 KM"}, {3.1f, "3.1 KM"}, {0.5f, ".5 KM"}, {1250, "1250 KM"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The total is stored before the handler's first frame, since that is when the label takes
        // it over.
        PrefsStore::SetFloat(PrefKeys::TOTAL_DRIVEN_KEY, c.stored);
        DrivenHandler* handler = Handler();
        Frames(1);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(handler->GetFormated(), c.text);
    }
}

TEST_F(ConditionAndOdometerTest, ADamagedTotalReadsAsZeroWithOneErrorAndTheNextChordRepairsIt) {
    // (The store itself refuses to write a NaN.)
    for (float damaged : {-3.0f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(damaged);
        // The log is emptied so that the error count below belongs to this value alone.
        log->Clear();
        PrefsStore::SetFloat(PrefKeys::TOTAL_DRIVEN_KEY, damaged);
        DrivenHandler* handler = Handler();
        Frames(1);
        EXPECT_EQ(label->text, " KM");
        EXPECT_FLOAT_EQ(handler->GetTravelled(), 0);
        handler->Add(0.5f);
        // The damaged total counts as 0, so 0 + 0.5 is written back. The default of -1 would show
        // up here if the entry were missing.
        EXPECT_FLOAT_EQ(PrefsStore::GetFloat(PrefKeys::TOTAL_DRIVEN_KEY, -1), 0.5f);
        EXPECT_EQ(label->text, ".5 KM");
        // The label, GetTravelled and Add all use the total, yet the damage is reported once.
        EXPECT_EQ(log->CountLevel(engine::LogLevel::Error), 1);
        // The old handler goes before the next damaged value is stored, so that only one handler
        // can add to the log.
        engine::Destroy(&handler->gameObject());
        Frames(1);
    }
}

TEST_F(ConditionAndOdometerTest, AddingKeepsTheTotalAndResetClearsItWithoutTheLabel) {
    PrefsStore::SetFloat(PrefKeys::TOTAL_DRIVEN_KEY, 12.0f);
    DrivenHandler* handler = Handler();
    Frames(1);
    handler->Add(0.35f);
    EXPECT_FLOAT_EQ(handler->GetTravelled(), 12.35f);
    EXPECT_EQ(label->text, "12.35 KM");
    handler->ResetDistence();
    EXPECT_FLOAT_EQ(handler->GetTravelled(), 0);
    // ResetDistence clears the total but does not rewrite the label, so the old text stays.
    EXPECT_EQ(label->text, "12.35 KM");
}

TEST_F(ConditionAndOdometerTest, TheTruckCountsChordsLongerThanFiveUnits) {
    DrivenHandler* handler = Handler();
    engine::GameObject* truck = Create("Truck");
    truck->transform().SetPosition({10, 0, 10});
    truck->AddComponent<DrivenVehicleScript>();
    Frames(1);

    truck->transform().Translate({0, 0, 4});
    Frames(1);
    // The move of 4 is below the limit of 5, so nothing is added and the chord still starts at
    // (10, 0, 10).
    EXPECT_FLOAT_EQ(handler->GetTravelled(), 0);  // not yet
    truck->transform().Translate({0, 0, 2});
    Frames(1);
    // The chord runs from the last counted point, not from the last frame: 4 and 2 are both too
    // short alone but make 6 together. The total is 6 / 250 = 0.024.
    EXPECT_FLOAT_EQ(handler->GetTravelled(), 6.0f / 250.0f);
    // The counted point moved along: 4 more is not enough again.
    truck->transform().Translate({4, 0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(handler->GetTravelled(), 6.0f / 250.0f);
    // A jump is distance too.
    truck->transform().SetPosition({500, 0, 10});
    Frames(1);
    // The uncounted move of 4 did not shift the start, so the jump is measured from (10, 0, 16).
    // It is about 490.04 long, which brings the total to 496.04 / 250, about 1.984.
    EXPECT_NEAR(handler->GetTravelled(), (6.0f + engine::Vector3::Distance({10, 0, 16}, {500, 0, 10})) / 250.0f, 1e-5f);
}

}  // namespace
