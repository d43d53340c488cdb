/*
 * Builds two full-screen result panels under the given root, one for a completed job and one for a
 * failed one, and hands back references to them. Each panel carries its own JobResultScreen, which
 * receives the job name label and answers the panel's two buttons. The text that depends on the
 * job starts empty, and both panels are left inactive, so the holder of the returned references
 * decides which one appears.
 */
#include "scenes/DrivingSceneResults.h"

#include <string>

#include "jobs/JobResultScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIFactory.h"
#include "scenes/MenuScene.h"

using engine::Text;
using engine::TextAnchor;
using engine::UIFactory;
using engine::UIPlace;

namespace {

// Rows step down by 78 from 150, so the five detail rows land at 150, 72, -6, -84 and -162. Labels
// are 70 high, which leaves 8 units between neighbours.
constexpr float RowHeight = 78.0f;
constexpr float FirstRowY = 150.0f;

// A row's caption, right-aligned, ending 20 units left of the centre line.
void RowCaption(engine::Transform& parent, const char* id, float y) {
    Text* caption =
        menuui::Caption(parent, std::string("Caption ") + id, id, {.position = {-240, y}, .size = {440, 70}}, 40);
    caption->alignment = TextAnchor::MiddleRight;
    caption->color = {0.72f, 0.8f, 0.76f, 1};
}

// A row's value, left-aligned, from 20 units right of the centre line.
Text* RowValue(engine::Transform& parent, const char* name, float y) {
    Text* value = UIFactory::CreateText(parent, name, "", 44, {.position = {440, y}, .size = {840, 70}});
    value->alignment = TextAnchor::MiddleLeft;
    return value;
}

// Here `title` is the empty job name label, not the fixed heading above it.
JobResultScreen* Screen(engine::GameObject& panel, engine::Text* title) {
    auto* screen = panel.AddComponent<JobResultScreen>();
    screen->TitleText = engine::Ref<Text>(title);
    return screen;
}

void Buttons(engine::Transform& panel, JobResultScreen& screen, const char* firstId, float y) {
    engine::Ref<JobResultScreen> self(&screen);
    // Wrapping the id in std::string compares the text rather than two pointers. Any id other than
    // "next job" yields the Retry button.
    const bool next = std::string(firstId) == "next job";
    engine::Button* first = menuui::LocalizedButton(panel, next ? "NextJobButton" : "RetryButton", firstId,
                                                    UIPlace::At({0.5f, 0.5f}, {-190, y}, {340, 100}));
    // The handler holds a Ref and tests it, so a click after the screen is gone does nothing.
    first->onClick.AddPersistentListener([self, next] {
        if (!self) return;
        if (next)
            self->NextJob();
        else
            self->Retry();
    });
    if (next) screen.NextJobButton = engine::Ref<engine::GameObject>(&first->gameObject());
    engine::Button* menu =
        menuui::LocalizedButton(panel, "MenuButton", "menu", UIPlace::At({0.5f, 0.5f}, {190, y}, {340, 100}));
    menu->onClick.AddPersistentListener([self] {
        if (self) self->Menu();
    });
}

}  // namespace

JobResultScreens BuildJobResultScreens(engine::Transform& root) {
    JobResultScreens out;

    engine::Image* completed =
        UIFactory::CreatePanel(root, "JobCompleted", {0, 0}, {1, 1}, {0.05f, 0.12f, 0.08f, 0.94f});
    engine::Transform& c = completed->transform();
    UIFactory::CreateText(c, "Title", "JOB COMPLETED", 72, {.position = {0, 390}, .size = {1200, 110}});
    Text* name = UIFactory::CreateText(c, "JobName", "", 50, {.position = {0, 270}, .size = {1400, 80}});
    name->color = {1.0f, 0.85f, 0.35f, 1};
    const char* captions[] = {"cargo", "from", "to", "distance", "pay"};
    const char* values[] = {"CargoText", "FromText", "ToText", "DistanceText", "PriceText"};
    // Values go under this stretched rect while captions and the balance go under the panel
    // itself. Anything else added here would upset the five labels expected under `details`, and
    // the order of `values` sets their order.
    engine::RectTransform* details = UIFactory::CreateRect(c, "Details", UIPlace::Stretch());
    for (int i = 0; i < 5; ++i) {
        const float y = FirstRowY - i * RowHeight;
        RowCaption(c, captions[i], y);
        RowValue(*details, values[i], y);
    }
    // The sixth row, set 10 units further down than the usual step: 150 - 390 - 10 = -250.
    const float balanceY = FirstRowY - 5 * RowHeight - 10;
    RowCaption(c, "balance", balanceY);
    JobResultScreen* done = Screen(completed->gameObject(), name);
    done->BalanceText = engine::Ref<Text>(RowValue(c, "BalanceText", balanceY));
    Buttons(c, *done, "next job", -400);
    completed->gameObject().SetActive(false);
    out.completed = engine::Ref<engine::GameObject>(&completed->gameObject());
    out.details = engine::Ref<engine::Transform>(details);

    engine::Image* failed = UIFactory::CreatePanel(root, "JobFailed", {0, 0}, {1, 1}, {0.16f, 0.04f, 0.04f, 0.94f});
    engine::Transform& f = failed->transform();
    UIFactory::CreateText(f, "Title", "JOB FAILED", 72, {.position = {0, 200}, .size = {1200, 110}});
    Text* failedName = UIFactory::CreateText(f, "JobName", "", 50, {.position = {0, 90}, .size = {1400, 80}});
    failedName->color = {1.0f, 0.85f, 0.35f, 1};
    UIFactory::CreateText(f, "Reason", "The trailer was not attached.", 44, {.position = {0, -10}, .size = {1200, 80}});
    Buttons(f, *Screen(failed->gameObject(), failedName), "retry", -180);
    failed->gameObject().SetActive(false);
    out.failed = engine::Ref<engine::GameObject>(&failed->gameObject());
    return out;
}
