/*
 * Builds the menu's tour on top of a finished menu scene. AddMenuTutorials makes the overlay
 * canvas, the offer strip, the tutorial runner and the sequencer, then wires the buttons;
 * MenuTutorialSteps fills the runner's step list in Awake, from whatever menu objects it finds by
 * name. Switching on the TourStart object is what sets the tour going, either from the tour button
 * or, for a tour left half-way, from Start. A step's blockers must be worked out before it shows,
 * so Prepare runs ahead of that cue and again each time a step completes. ShowLine, shared through
 * the header, puts a line on a label and ties it to the localization.
 */
#include "scenes/MenuTutorials.h"

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIFactory.h"
#include "scenes/MenuScene.h"
#include "scenes/TutorialTypewriter.h"
#include "shell/Localization.h"
#include "shell/LocalizedObject.h"
#include "shell/TabsController.h"
#include "tutorials/Tutorials.h"
#include "tutorials/TutorialsSequencer.h"

using engine::Color;
using engine::UIFactory;
using engine::UIPlace;
using TutorialsSystem::Tutorials;

namespace {

constexpr Color kPanel{0.05f, 0.08f, 0.13f, 0.97f};
// Translucent black: the blocked parts of the menu are dimmed but can still be made out.
constexpr Color kBlocker{0, 0, 0, 0.62f};
constexpr Color kFocus{0.537f, 1, 1, 0.45f};
constexpr float kStepDelay = 0.35f;

// Returns the first object visited with exactly this name, or null. The walk cannot be stopped
// early, so the !found test is what keeps a later duplicate from replacing the first match.
engine::GameObject* FindNamed(engine::Scene& scene, const std::string& name) {
    engine::GameObject* found = nullptr;
    scene.ForEachObject([&](engine::GameObject& go) {
        if (!found && go.name == name) found = &go;
    });
    return found;
}

// Passes null through, so a FindNamed result can go straight in.
engine::RectTransform* RectOf(engine::GameObject* go) {
    return go ? engine::RectTransform::Of(&go->transform()) : nullptr;
}

// A dark pane that swallows the pointer: a click on a child bubbles up to its parent's button,
// so the pane carries a button of its own that does nothing.
engine::Prefab Blocker() {
    return engine::Prefab(
        "TutorialBlocker", [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject* {
            engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>("TutorialBlocker", parent);
            go->AddComponent<engine::Image>()->color = kBlocker;
            // Transition None keeps the pane from changing its look when it is hovered or pressed,
            // as a button otherwise would.
            go->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
            return go;
        });
}

engine::Prefab Focus() {
    return engine::Prefab("TutorialFocus", [](engine::Scene& scene, engine::Transform* parent) -> engine::GameObject* {
        engine::GameObject* go = scene.CreateGameObject<engine::RectTransform>("TutorialFocus", parent);
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = engine::Sprite::RoundedRectangle("TutorialFocus", 18);
        // The highlight lies over the control the player has to use, so it must let the pointer
        // through to it.
        image->raycastTarget = false;
        return go;
    });
}

// Tells whether an object needs a blocker: it is on screen and either its own graphic takes the
// pointer or there is an active Selectable among its children. Hidden objects are passed over,
// which is why the answer holds only for the moment it is asked.
bool CatchesPointer(const engine::GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    if (auto* g = go.GetComponent<engine::Graphic>(); g && g->raycastTarget && g->enabled()) return true;
    return !go.GetComponentsInChildren<engine::Selectable>(false).empty();
}

// What to say at a tab of the tab bar, by the tab's object name; other tabs get a plain line.
std::string TabLine(const std::string& tabName) {
    static const std::map<std::string, std::string> lines = {
        {"DeliveredTab", "Tap DELIVERED: every job you have delivered is listed there."},
        {"SettingsTab", "Tap SETTINGS: controls, graphics, sound and language."},
        {"MarketTab", "Tap MARKET: the next jobs, with their routes on the map."},
        {"GarageTab", "Tap GARAGE: buy trucks, upgrade them and dress them up."},
        {"CareerTab", "Tap CAREER to go back to your jobs."},
    };
    auto it = lines.find(tabName);
    return it != lines.end() ? it->second : "Have a look at this tab.";
}

// Lays the tour's steps out over the menu once every builder is done (the scene's Awake), and
// works out each step's blockers just before it shows, from what is on screen then: everything
// that takes the pointer, except the path to the step's control.
class MenuTutorialSteps : public engine::Component {
public:
    // AddMenuTutorials assigns these after adding the component. Awake and Start both give up
    // without a runner, so the assignments have to be in place before the scene wakes.
    engine::Ref<Tutorials> runner;
    engine::Ref<engine::RectTransform> placeTop, placeBottom;
    engine::Ref<engine::GameObject> tourStart;  // the sequencer's cue

    // The blockers of step `index`, for the menu as it is now.
    void Prepare(int index) {
        // An index outside the list is ignored, so asking for the step after the last one does
        // nothing.
        if (!runner || index < 0 || index >= static_cast<int>(runner->tutorials.size())) return;
        Tutorials::Tutorial& step = runner->tutorials[static_cast<std::size_t>(index)];
        // Emptied first, so preparing the same step again does not pile up blockers from an
        // earlier state of the menu.
        step.ObjectsNeedToBlock.clear();
        engine::Transform* target = step.ObjectToFocus ? &step.ObjectToFocus->transform() : nullptr;
        // Climbs from the target to the root and, at each level, blocks the siblings of the node
        // it stands on. With button A beside button B in a bar, and the bar beside a panel, the
        // target A gives blockers for B and then for the panel. A, the bar and their ancestors are
        // never listed, since a pane over one of them would cover the target as well.
        for (engine::Transform* node = target; node && node->parent(); node = node->parent()) {
            for (engine::Transform* sibling : node->parent()->Children()) {
                if (sibling == node || !CatchesPointer(sibling->gameObject())) continue;
                if (auto* rect = engine::RectTransform::Of(sibling)) step.ObjectsNeedToBlock.emplace_back(rect);
            }
        }
    }

protected:
    // A tour left half-way resumes at its saved step once the menu is up (its tabs shown).
    void Start() override {
        // Only steps 1 to size - 1 are resumed: with five steps, a saved 3 resumes, while 0 is
        // left to the offer strip and 5 is out of range. The size is known here because Awake,
        // which fills the list, runs before Start.
        if (!runner || runner->IsCompleted()) return;
        const int saved = runner->CurrentTutorial();
        if (saved <= 0 || saved >= static_cast<int>(runner->tutorials.size())) return;
        // The callback runs later, when the component may already be destroyed, so it holds a Ref
        // and tests it instead of using this directly.
        engine::Ref<MenuTutorialSteps> self(this);
        Invoke(
            [self, saved] {
                if (!self || !self->tourStart) return;
                // Blockers first, then the cue: once the object is active the step may show, and
                // it has to find its list ready.
                self->Prepare(saved);
                self->tourStart->SetActive(true);
            },
            0.2f);
    }

    void Awake() override {
        if (!runner) return;
        engine::Scene& scene = gameObject().scene();
        // The order of the add calls below is the order of the tour. Saved progress is an index
        // into this list, so inserting or moving a step changes where a half-finished tour
        // resumes.
        std::vector<Tutorials::Tutorial> steps;
        // Appends one step, or nothing when the target is missing or has no RectTransform, so a
        // menu without that control just gets a shorter tour. With okStep the player moves on by
        // the OK button; otherwise the target's own button is the one to press.
        auto add = [&](engine::GameObject* target, std::string title, bool okStep, engine::RectTransform* place) {
            engine::RectTransform* rect = RectOf(target);
            if (!rect) return;
            Tutorials::Tutorial step;
            step.Title = std::move(title);
            step.ObjectToFocus = rect;
            step.FocusColor = kFocus;
            step.InstructionsPlace = place;
            step.OkayBtnAction = okStep;
            if (!okStep) step.ActionButton = target->GetComponent<engine::Button>();
            step.AutoNextTutorial = true;
            step.DelayBeforeNext = kStepDelay;
            step.UseEvents = true;
            steps.push_back(std::move(step));
        };

        add(FindNamed(scene, "JobCard"),
            "This is your career. The job of the day pays best: open it when you are ready to haul.", true,
            placeTop.get());
        // The menu's other screens, where it has them.
        if (engine::GameObject* market = FindNamed(scene, "MarketButton"))
            add(market, "The MARKET lists the next jobs, with their routes on the map.", true, placeTop.get());
        if (engine::GameObject* garage = FindNamed(scene, "GarageButton"))
            add(garage, "The GARAGE: buy trucks, upgrade them and dress them up.", true, placeTop.get());
        engine::GameObject* bar = FindNamed(scene, "TopBar");
        auto* tabs = bar ? bar->GetComponent<Pluginss::TabsController>() : nullptr;
        if (tabs) {
            // Tab 0 is kept for last: four tabs are visited as 1, 2, 3, 0. Pressing it brings its
            // panel back for the TrainingButton step that follows.
            for (std::size_t i = 1; i < tabs->Tabs.size(); ++i)
                if (tabs->Tabs[i].tabButton)
                    add(&tabs->Tabs[i].tabButton->gameObject(), TabLine(tabs->Tabs[i].tabButton->gameObject().name),
                        false, placeBottom.get());
            if (!tabs->Tabs.empty() && tabs->Tabs[0].tabButton)
                add(&tabs->Tabs[0].tabButton->gameObject(), TabLine(tabs->Tabs[0].tabButton->gameObject().name), false,
                    placeBottom.get());
        } else {
            engine::Debug::LogError("Menu tour: the menu has no tab bar; the tour shows the career tab only");
        }
        add(FindNamed(scene, "TrainingButton"),
            "New to trucks? TRAINING teaches you to back up to a trailer and couple it.", true, placeTop.get());

        engine::Ref<MenuTutorialSteps> self(this);
        // The loop goes by reference because the listeners must land on the stored steps, not on
        // copies. The completion listener prepares whichever step the runner then names as
        // current, so each finished step readies the following one.
        for (auto& step : steps) {
            step.OnCompletion.AddPersistentListener([self] {
                if (self && self->runner) self->Prepare(self->runner->CurrentTutorial());
            });
            // The runner has written the title as it is; this shows it in the player's language.
            step.OnStart.AddPersistentListener([self, title = step.Title] {
                if (self && self->runner && self->runner->TutorialInstructionsText)
                    ShowTypedLine(*self->runner->TutorialInstructionsText, title);
            });
        }
        // Handed over as a whole once the listeners are attached. They hold a Ref to this
        // component and their own copy of the title, nothing that points into the local vector.
        runner->tutorials = std::move(steps);
    }
};

// Makes a panel with a line at its top and one button at its foot. The caller needs both parts, so
// the button is returned and the panel's object comes back through card. The text is 40 narrower
// than the panel: 860 wide on a 900 card, 20 free on each side.
engine::Button* Card(engine::Transform& parent, const std::string& name, const UIPlace& place, const std::string& line,
                     const std::string& buttonName, const std::string& buttonId, engine::GameObject*& card) {
    engine::Image* panel = UIFactory::CreatePanel(parent, name, place, kPanel);
    ShowLine(*UIFactory::CreateText(panel->transform(), name + "Text", line, 38,
                                    UIPlace::At({0.5f, 1}, {0, -20}, {place.size.x - 40, 110})),
             line);
    card = &panel->gameObject();
    return menuui::LocalizedButton(panel->transform(), buttonName, buttonId,
                                   UIPlace::At({0.5f, 0}, {0, 24}, {300, 84}));
}

}  // namespace

// Can be called again on the same label: the LocalizedObject already there is reused, and its id
// is rewritten each time so that it does not keep the keyword of an earlier line.
void ShowLine(engine::Text& label, const std::string& line) {
    auto* localized = label.GetComponent<Pluginss::LocalizedObject>();
    if (!localized) localized = label.gameObject().AddComponent<Pluginss::LocalizedObject>();
    bool known = false;
    // A line counts as a keyword only if it matches an id in the main language's list exactly.
    // When no localization asset loads, known stays false and the line is shown as given.
    if (const Pluginss::Localization* asset = Pluginss::Localization::Load())
        for (const auto& keyword : asset->mainLanguage.WordsList) known = known || keyword.id == line;
    localized->id = known ? line : std::string();
    // The plain line goes in before sync, so the label has its text even when there is nothing to
    // look up.
    label.text = line;
    if (known) localized->sync();
}

// The career panel must already exist, because the offer strip is built inside it. Without it the
// function leaves before creating anything, so no half-built tour remains in the scene.
void AddMenuTutorials(engine::Scene& scene) {
    engine::GameObject* career = FindNamed(scene, "CareerPanel");
    if (!career) {
        engine::Debug::LogError("Menu tour: the menu has no career panel; no tour");
        return;
    }

    // Above the menu's canvas: the instruction panel with its OK button, the places it glides to
    // and the completion card.
    engine::Canvas* canvas = UIFactory::CreateCanvas(scene, "TutorialCanvas", 40);
    engine::Transform& root = canvas->transform();
    // The two places are only position markers with nothing drawn in them; each step names one of
    // them as its InstructionsPlace.
    engine::RectTransform* placeTop =
        UIFactory::CreateRect(root, "PlaceTop", UIPlace::At({0.5f, 1}, {0, -110}, {10, 10}));
    engine::RectTransform* placeBottom =
        UIFactory::CreateRect(root, "PlaceBottom", UIPlace::At({0.5f, 0}, {0, 200}, {10, 10}));
    engine::Image* panel =
        UIFactory::CreatePanel(root, "TutorialInstructions", UIPlace::At({0.5f, 0.5f}, {0, 0}, {1240, 170}), kPanel);
    engine::Text* text = UIFactory::CreateText(panel->transform(), "InstructionsText", "", 40,
                                               UIPlace::At({0, 0.5f}, {30, 0}, {960, 150}));
    engine::Button* ok = menuui::LocalizedButton(panel->transform(), "TutorialOkButton", "ok",
                                                 UIPlace::At({1, 0.5f}, {-30, 0}, {200, 90}));
    ok->gameObject().SetActive(false);
    panel->gameObject().SetActive(false);

    // Card fills this in through its reference parameter; it is valid from the next statement on.
    engine::GameObject* done = nullptr;
    engine::Button* closeDone = Card(root, "TourComplete", UIPlace::At({0.5f, 0.5f}, {0, 0}, {900, 240}),
                                     "That's the menu. Have a good drive!", "CloseTourButton", "close", done);
    done->SetActive(false);

    // On the career tab, a strip along its foot, clear of its buttons: the offer of the tour.
    // (Under the job card, the left column's foot being the garage's.)
    engine::Image* strip = UIFactory::CreatePanel(
        career->transform(), "TourWelcome", UIPlace{{0.7f, 0}, {0.7f, 0}, {0.5f, 0}, {0, 20}, {900, 110}}, kPanel);
    // The strip is a child of the career panel and not of the tour's canvas, so it disappears
    // whenever that panel is deactivated.
    engine::GameObject* welcome = &strip->gameObject();
    engine::Text* offer =
        UIFactory::CreateText(strip->transform(), "TourText", "", 32, UIPlace::At({0, 0.5f}, {20, 0}, {330, 100}));
    offer->alignment = engine::TextAnchor::MiddleLeft;
    ShowLine(*offer, "New here? Take a short tour.");
    engine::Button* tour = menuui::LocalizedButton(strip->transform(), "TourButton", "take the tour",
                                                   UIPlace::At({1, 0.5f}, {-265, 0}, {290, 84}));
    engine::Button* noThanks = menuui::LocalizedButton(strip->transform(), "NoThanksButton", "no thanks",
                                                       UIPlace::At({1, 0.5f}, {-15, 0}, {240, 84}));
    // "Take the tour" and its translations are long for a button: they shrink to fit, never cut.
    for (engine::Button* button : {tour, noThanks}) {
        engine::Text& label = menuui::LabelOf(*button);
        label.resizeTextForBestFit = true;
        label.resizeTextMinSize = 20;
        // The label's own font size is the upper limit, so fitting can make the text smaller but
        // not larger.
        label.resizeTextMaxSize = label.fontSize;
    }
    welcome->SetActive(false);

    // An empty object that serves only as a signal. It starts inactive so that loading the menu
    // does not start the tour by itself.
    engine::GameObject* tourStart = scene.CreateGameObject("TourStart");
    tourStart->SetActive(false);

    engine::GameObject* runnerObject = scene.CreateGameObject(MenuTutorialName);
    auto* steps = runnerObject->AddComponent<MenuTutorialSteps>();
    auto* runner = runnerObject->AddComponent<Tutorials>();
    steps->runner = runner;
    steps->placeTop = placeTop;
    steps->placeBottom = placeBottom;
    steps->tourStart = tourStart;
    runner->TutorialID = MenuTutorialID;
    runner->ClickBlocker = Blocker();
    runner->OverlayObject = Focus();
    runner->ShowWelcomeUI = true;
    runner->WelcomeUI = welcome;
    runner->ShowCompletionUI = true;
    runner->TutorialsCompletionUI = done;
    runner->TutorialInstructionsUI = &panel->gameObject();
    runner->TutorialInstructionsText = text;
    runner->OkayActionButton = ok;
    runner->DelayBeforeEventCall = 0.3f;
    engine::Ref<Tutorials> runnerRef(runner);
    runner->OnAllCompleted.AddPersistentListener([runnerRef] {
        if (runnerRef) runnerRef->CheckCompletionUIShow();
    });

    auto* sequencer = scene.CreateGameObject("TutorialsSequencer")->AddComponent<TutorialsSystem::TutorialsSequencer>();
    sequencer->Sequence.push_back({runner, false, tourStart});

    // The listeners outlive this function and perhaps the objects too, so they capture Refs and
    // test each one before use.
    engine::Ref<engine::GameObject> welcomeRef(welcome), startRef(tourStart), doneRef(done);
    engine::Ref<MenuTutorialSteps> stepsRef(steps);
    // The order matters. The strip is hidden first, so Prepare no longer counts it among the
    // things that catch the pointer; step 0 is prepared next, because no earlier step's completion
    // does that for it; the cue comes last.
    tour->onClick.AddPersistentListener([welcomeRef, startRef, stepsRef] {
        if (welcomeRef) welcomeRef->SetActive(false);
        if (stepsRef) stepsRef->Prepare(0);
        if (startRef) startRef->SetActive(true);  // the sequencer's cue
    });
    // Declining only hides the strip; the cue stays off.
    noThanks->onClick.AddPersistentListener([welcomeRef] {
        if (welcomeRef) welcomeRef->SetActive(false);
    });
    closeDone->onClick.AddPersistentListener([doneRef] {
        if (doneRef) doneRef->SetActive(false);
    });
}
