/*
 * Runs a tutorial as a list of steps and saves the progress, so a later start can resume it.
 * Showing a step attaches listeners to its control, covers other controls, highlights one and
 * places the instructions panel. The player's action comes back through those listeners or the two
 * hook components to CompleteCurrentTutorial, which undoes the step, advances the saved index and
 * may schedule the next step. Finishing the last step sets the completed flag, and the closing
 * event follows at once or at a later start. Update glides the panel, and the routines at the end
 * slide instructions off a control they overlap.
 */
#include "tutorials/Tutorials.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "core/PrefsStore.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tutorials/TutorialsDynamicContent.h"
#include "tutorials/TutorialsManager.h"

using Pluginss::PrefsStore;

namespace TutorialsSystem {

namespace {

std::string Trimmed(std::string s) {
    // The parameter is unsigned because std::isspace is undefined for negative char values, which
    // non-ASCII bytes can have.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    s.erase(s.begin(), std::find_if_not(s.begin(), s.end(), blank));
    // base() of the reverse iterator points just past the last non-blank character, so the erase
    // takes exactly the trailing blanks, or nothing when there are none.
    s.erase(std::find_if_not(s.rbegin(), s.rend(), blank).base(), s.end());
    return s;
}

bool Shown(const engine::GameObject& go) { return go.activeInHierarchy(); }

// The panel's glide: the angle between the two position vectors interpolated spherically, their
// lengths linearly.
engine::Vector3 SlerpPositions(engine::Vector3 a, engine::Vector3 b, float t) {
    // Turns the direction and scales the length separately. Halfway from (2, 0, 0) to (0, 4, 0)
    // the length is 3 and the direction is 45 degrees, giving about (2.12, 2.12, 0), where a
    // straight line would give (1, 2, 0).
    t = engine::Mathf::Clamp01(t);
    const float la = a.magnitude(), lb = b.magnitude();
    // A vector of almost no length has no usable direction and would divide by zero below, so the
    // straight line is used.
    if (la < 1e-6f || lb < 1e-6f) return engine::Vector3::Lerp(a, b, t);
    const engine::Vector3 ua = a * (1 / la), ub = b * (1 / lb);
    // Rounding can push the dot product of two unit vectors slightly past 1, and acos would then
    // return NaN.
    const float dot = std::clamp(engine::Vector3::Dot(ua, ub), -1.0f, 1.0f);
    const float angle = std::acos(dot);
    const float length = la + (lb - la) * t;
    // For nearly equal directions sin(angle) approaches zero and the division below would blow up,
    // so the directions are blended linearly and normalized again.
    if (angle < 1e-5f) return engine::Vector3::Lerp(ua, ub, t).normalized() * length;
    const float s = std::sin(angle);
    const engine::Vector3 dir = ua * (std::sin((1 - t) * angle) / s) + ub * (std::sin(t * angle) / s);
    return dir * length;
}

}  // namespace

// ---- hooks ----

void Tutorials::ClickDetection::OnPointerClick(engine::PointerEventData&) { Fire(); }

// A click on a toggle can arrive both as a pointer click and as a value change, and completing
// twice would also finish the following step. The flag lets the first one through. The runner is
// copied out first so that no member is read after Destroy.
void Tutorials::ClickDetection::Fire() {
    if (fired) return;
    fired = true;
    engine::Ref<Tutorials> runner = tutorials;
    engine::Destroy(this);
    if (runner) runner->CompleteCurrentTutorial();
}

// A non-zero token means the listener is already attached. OnDisable zeroes it, so the next
// enabling attaches again and a click is still reported once.
void Tutorials::ClickDetection::OnEnable() {
    if (toggleToken) return;
    if (auto* t = GetComponent<engine::Toggle>()) {
        toggle = engine::Ref<engine::Toggle>(t);
        engine::Ref<ClickDetection> self(this);
        toggleToken = t->onValueChanged.AddListener([self](bool) {
            if (self) self->Fire();
        });
    }
}

void Tutorials::ClickDetection::OnDisable() {
    if (toggle && toggleToken) toggle->onValueChanged.RemoveListener(toggleToken);
    toggleToken = 0;
    toggle.Reset();
}

// Carries over the runner only. The fired flag, the toggle and its token belong to the original,
// and the copy finds its own toggle when it is enabled.
engine::Component* Tutorials::ClickDetection::CloneTo(engine::GameObject& target) const {
    auto* copy = target.AddComponent<ClickDetection>();
    copy->tutorials = tutorials;
    return copy;
}

void Tutorials::AutoActionHandler::SetReference(Tutorials* runner, AutoImageActionType type) {
    tutorials = engine::Ref<Tutorials>(runner);
    autoImageActionType = type;
}

void Tutorials::AutoActionHandler::OnEnable() {
    imageComponent = engine::Ref<engine::Image>(GetComponent<engine::Image>());
    engine::Debug::Log("Added to " + gameObject().name + "\nImage is " +
                       (imageComponent ? imageComponent->gameObject().name + " (Image)" : std::string()));
    // Both pointer handlers need the image, so without one on the same object the hook removes
    // itself.
    if (!imageComponent) engine::Destroy(this);
}

void Tutorials::AutoActionHandler::OnPointerDown(engine::PointerEventData&) {
    engine::Debug::Log("Mouse Down");
    if (autoImageActionType == AutoImageActionType::WhenPressed && imageComponent) Fire();
}

void Tutorials::AutoActionHandler::OnPointerUp(engine::PointerEventData&) {
    engine::Debug::Log("Mouse Up");
    if (autoImageActionType == AutoImageActionType::WhenReleased && imageComponent) Fire();
}

void Tutorials::AutoActionHandler::Fire() {
    engine::Ref<Tutorials> runner = tutorials;
    engine::Destroy(this);
    if (runner) runner->CompleteCurrentTutorial();
}

// ---- saved values ----

Tutorials::SavedKeys Tutorials::KeysFor(const std::string& objectName, int id) {
    // Lower-cases and trims the name, then appends the ID. The name " Garage Intro " with ID 2
    // gives the suffix "garage intro2", and "garage intro22" for the step key, which takes the ID
    // twice. Inner blanks stay. A change to this format, the object's name or its ID makes the
    // tutorial lose its saved progress.
    std::string n = objectName;
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    n = Trimmed(n);
    const std::string d = std::to_string(id);
    return {TutorialKey + n + d, TutorialMessageKey + n + d, TutorialWelcomeKey + n + d, CurrentTutorialKey + n + d + d,
            TutorialsCompletedEventKey + n + d};
}

Tutorials::SavedKeys Tutorials::Keys() const { return KeysFor(gameObject().name, TutorialID); }

// These accessors rebuild the key and go to the store at each call; no copy is held here. Absent
// flags read as false and an absent step as 0, so a new player starts with nothing shown or done.
bool Tutorials::TutorialCompleted() const { return PrefsStore::GetBoolOrDefault(Keys().completed, false); }
void Tutorials::SetTutorialCompleted(bool value) { PrefsStore::SetBool(Keys().completed, value); }
bool Tutorials::CompletionMessageDisplayed() const { return PrefsStore::GetBoolOrDefault(Keys().messageShown, false); }
void Tutorials::SetCompletionMessageDisplayed(bool value) { PrefsStore::SetBool(Keys().messageShown, value); }
bool Tutorials::TutorialWelcomeDisplayed() const { return PrefsStore::GetBoolOrDefault(Keys().welcomeShown, false); }
void Tutorials::SetTutorialWelcomeDisplayed(bool value) { PrefsStore::SetBool(Keys().welcomeShown, value); }
int Tutorials::CurrentTutorial() const { return PrefsStore::GetInt(Keys().currentStep, 0); }
void Tutorials::SetCurrentTutorial(int value) { PrefsStore::SetInt(Keys().currentStep, value); }
bool Tutorials::IsAllCompletedEventCalled() const {
    return PrefsStore::GetBoolOrDefault(Keys().allCompletedEventCalled, false);
}
void Tutorials::SetIsAllCompletedEventCalled(bool value) { PrefsStore::SetBool(Keys().allCompletedEventCalled, value); }

// Returns the saved step, or resets it to 0 when it cannot be used. With 4 steps, a saved 4 is
// accepted only once the tutorial is completed; before that it counts as outside, like -1 or 9.
// The result can still equal the step count, also for an empty list, so callers compare it before
// indexing.
int Tutorials::CheckedStep() {
    const std::string key = Keys().currentStep;
    const int count = static_cast<int>(tutorials.size());
    // A key of another kind reads as the default whatever the default is.
    const bool wrongKind = PrefsStore::HasKey(key) && PrefsStore::GetInt(key, INT_MIN) == INT_MIN &&
                           PrefsStore::GetInt(key, INT_MAX) == INT_MAX;
    const int step = wrongKind ? 0 : PrefsStore::GetInt(key, 0);
    const bool outside = step < 0 || (step >= count && !TutorialCompleted());
    if (!wrongKind && !outside) return step;
    engine::Debug::LogError("Tutorial \"" + gameObject().name + "\": the saved step " +
                            (wrongKind
                                 ? std::string("is not a number")
                                 : std::to_string(step) + " is not one of its " + std::to_string(count) + " steps") +
                            "; starting from its first step");
    SetCurrentTutorial(0);
    return 0;
}

// ---- lifecycle ----

void Tutorials::OnEnable() {
    // The listener holds a bare this, so OnDisable has to unsubscribe it. Zeroing the token there
    // lets the next enabling subscribe again.
    if (registryToken == 0)
        registryToken = TutorialsManager::OnCurrentTutorialCompleted.Subscribe(
            [this](int id) { TutorialsManager_OnCurrentTutorialCompleted(id); });
    if (TutorialInstructionsUI)
        rectTransform =
            engine::Ref<engine::RectTransform>(engine::RectTransform::Of(&TutorialInstructionsUI->transform()));
    // Once: a listener added at every enabling would complete one step per enabling at a click.
    if (OkayActionButton && okayToken == 0)
        okayToken = OkayActionButton->onClick.AddListener([this] { CompleteCurrentTutorial(); });
}

void Tutorials::OnDisable() {
    IsActive = false;
    if (registryToken) {
        TutorialsManager::OnCurrentTutorialCompleted.Unsubscribe(registryToken);
        registryToken = 0;
    }
}

void Tutorials::Start() {
    if (Disable) return;
    if (TutorialCompleted()) {
        // A completed tutorial keeps its object active only while a completion panel is wanted and
        // has not been shown yet.
        if (!ShowCompletionUI || CompletionMessageDisplayed()) gameObject().SetActive(false);
        CallOnCompleted();
        return;
    }
    // With this option an unfinished tutorial forgets its progress and begins again from step 0 at
    // each start.
    if (ResetOnCancelled) SetCurrentTutorial(0);
    // This comes before the auto start, which requires the welcome flag that this call sets. In
    // the other order the first run would show the welcome panel and start no step.
    CheckWelcomeUIShow();
    CheckAutoStart();
    CallCompletionEvent_NextTimeStart();
    if (ShowCompletionUINextTimeStart) CheckCompletionUIShow();
}

void Tutorials::Update() {
    if (!shouldMove || !rectTransform) return;
    // A moving target is followed while the glide lasts. If the target is destroyed, the panel
    // finishes at the last position seen.
    if (targetTransform) {
        const engine::Vector3 now = targetTransform->position();
        if ((now - targetPosition).sqrMagnitude() >= 1e-10f) targetPosition = now;
    }
    // Each frame covers a share of the remaining distance, so the panel slows as it arrives: speed
    // 5 at 0.02 s per frame gives 10 percent. The cap at 1 keeps a long frame from overshooting,
    // and the small distance test below ends an approach that would otherwise go on.
    const engine::Vector3 next =
        SlerpPositions(rectTransform->position(), targetPosition, std::min(1.0f, speed * engine::Time::deltaTime()));
    rectTransform->SetPosition(next);
    if (engine::Vector3::Distance(next, targetPosition) < 0.001f) shouldMove = false;
}

// ---- starting ----

void Tutorials::StartTutorial(int index) {
    if (Disable || TutorialCompleted()) return;
    // -1 keeps the saved step. Another index is stored unchecked here, and CheckedStep replaces it
    // with 0 if it is out of range.
    if (index != -1) SetCurrentTutorial(index);
    StartOver();
}

void Tutorials::StartOver() {
    if (Disable || TutorialCompleted()) return;
    if (CheckedStep() < static_cast<int>(tutorials.size())) ShowNextTutorial();
}

void Tutorials::ShowNextTutorial(int index) {
    if (index != -1) SetCurrentTutorial(index);
    ShowNextTutorial();
}

// Shows the saved step. The highlight must exist before BlockAction, which works on the step's
// focuser list, and the blockers come first so that a highlight on the same parent ends up after
// them.
void Tutorials::ShowNextTutorial() {
    const int index = CheckedStep();
    if (index >= static_cast<int>(tutorials.size())) return;
    Tutorial& step = tutorials[static_cast<std::size_t>(index)];
    if (!StepIsReachable(step)) {
        engine::Debug::LogError("Tutorial \"" + gameObject().name + "\": step " + std::to_string(index) + " \"" +
                                step.Title + "\" has no control the player can use; skipping it");
        // Skipping goes through normal completion, so the saved index advances, the step's
        // completion event is raised and the next step follows if the step asks for that.
        CompleteCurrentTutorial();
        return;
    }
    AttachActionListeners(step);
    InstantiateBlockers(step);
    InstantiateFocusers(step);
    ManageInstructionsUI(step);
    ManageObjectsToDisable(step);
    // Both are set before OnStart, so its listeners can already use CurrentActionObject and
    // ChangeFocus for this step.
    IsActive = true;
    shownStep = index;
    if (step.UseEvents) step.OnStart.Invoke();
    if (OkayActionButton && step.OkayBtnAction) BlockAction(step);
}

// A step that covers controls must leave the player one to press: its own action's control,
// present and shown (the OK button the runner shows itself). A step that covers nothing (no
// blockers; a highlight, if any, on a control not shown yet) may wait for its control to show, an
// activator or the scene.
bool Tutorials::StepIsReachable(const Tutorial& step) const {
    // Picks the highlight's control by the same rule as InstantiateFocusers, so the test judges
    // the control that will be covered. A dynamic list that is returned must hold at least one
    // entry.
    const engine::RectTransform* focus = step.DynamicFocusObject ? nullptr : step.ObjectToFocus.get();
    if (step.DynamicFocusObject && step.DynamicObjectFocus)
        if (auto rects = step.DynamicObjectFocus->GetRectTransform()) focus = rects->front();
    const bool covers = !step.ObjectsNeedToBlock.empty() || step.DynamicObjectToBlock || step.ScreenBackToFade ||
                        (focus && Shown(focus->gameObject()));
    if (!covers) return true;
    if (OkayActionButton && step.OkayBtnAction) return true;
    if (step.ActionButton && Shown(step.ActionButton->gameObject())) return true;
    if (step.ActionButtonDynamic)
        if (engine::Button* b = step.ActionButtonDynamic->GetActionButton(); b && Shown(b->gameObject())) return true;
    if (step.ActionDropdown && step.DropdownListAction && Shown(step.ActionDropdown->gameObject())) return true;
    if (step.AutoActionOnImage && step.AutoActionObject && Shown(step.AutoActionObject->gameObject())) return true;
    if (step.ToggleAction && step.toggleActionObject && Shown(step.toggleActionObject->gameObject())) return true;
    return false;
}

// The OK button excludes the other actions: such a step shows it and attaches nothing, because its
// click listener was added in OnEnable. For other steps the button is hidden and the tokens are
// stored in the step, where RemoveListeners needs them.
void Tutorials::AttachActionListeners(Tutorial& step) {
    if (OkayActionButton && step.OkayBtnAction) {
        OkayActionButton->gameObject().SetActive(true);
        return;
    }
    if (OkayActionButton) OkayActionButton->gameObject().SetActive(false);
    engine::Ref<Tutorials> self(this);
    // The closure holds a checked reference, so a control that outlives the tutorial can still be
    // pressed without effect.
    auto complete = [self] {
        if (self) self->CompleteCurrentTutorial();
    };
    if (step.ActionButton) step.actionToken = step.ActionButton->onClick.AddListener(complete);
    if (step.ActionButtonDynamic) {
        if (engine::Button* b = step.ActionButtonDynamic->GetActionButton()) {
            // The button is remembered because the listener must later be removed from this one,
            // whatever GetActionButton returns by then.
            step.dynamicButton = engine::Ref<engine::Button>(b);
            step.dynamicToken = b->onClick.AddListener(complete);
        }
    }
    // The dropdown counts only when the step names no button. The detector goes on the toggle
    // inside the item template, which is searched even when inactive, and CloneTo passes the
    // runner on to a copy.
    if (step.ActionDropdown && step.DropdownListAction && !step.ActionButton && !step.ActionButtonDynamic) {
        if (step.ActionDropdown->itemTemplate) {
            if (auto* toggle =
                    step.ActionDropdown->itemTemplate->gameObject().GetComponentInChildren<engine::Toggle>(true)) {
                auto* detector = toggle->gameObject().AddComponent<ClickDetection>();
                detector->SetReference(this);
                step.dropdownDetector = engine::Ref<engine::Component>(detector);
            }
        }
    }
    if (step.AutoActionOnImage && step.AutoActionObject)
        step.AutoActionObject->gameObject().AddComponent<AutoActionHandler>()->SetReference(this, step.AutoActionType);
    if (step.ToggleAction && step.toggleActionObject) {
        step.attachedToggle = step.toggleActionObject;
        step.toggleToken = step.toggleActionObject->onValueChanged.AddListener([complete](bool) { complete(); });
    }
}

void Tutorials::InstantiateBlockers(Tutorial& step) {
    for (const auto& rect : step.ObjectsNeedToBlock) {
        if (!rect) continue;
        if (engine::Image* blocker = InstantiateBlocker(*rect, false)) {
            ScaleToFitBlocker(*blocker);
            step.BlockersList.emplace_back(blocker);
        }
    }
    if (step.DynamicObjectToBlock) {
        if (auto rects = step.DynamicObjectToBlock->GetRectTransform()) {
            // Starts at 1 because entry 0 is left uncovered; it is the position from which the
            // highlight lookup takes its control. A list of 3 gets 2 blockers.
            for (std::size_t k = 1; k < rects->size(); ++k) {
                if (engine::Image* blocker = InstantiateBlocker(*(*rects)[k], false)) {
                    ScaleToFitBlocker(*blocker);
                    step.BlockersList.emplace_back(blocker);
                }
            }
        }
    }
    // The fade goes in as the first child, ahead of the screen's own content, while the other
    // blockers go in last, over the control they cover.
    if (step.ScreenBackToFade)
        if (engine::Image* blocker = InstantiateBlocker(*step.ScreenBackToFade, true))
            step.BlockersList.emplace_back(blocker);
}

void Tutorials::InstantiateFocusers(Tutorial& step) {
    engine::RectTransform* target = nullptr;
    if (step.DynamicFocusObject) {
        if (step.DynamicObjectFocus)
            if (auto rects = step.DynamicObjectFocus->GetRectTransform()) target = rects->front();
    } else {
        target = step.ObjectToFocus.get();
    }
    if (!target) return;
    if (engine::Image* focus = InstantiateFocus(*target, false)) {
        focus->color = step.FocusColor;
        ScaleToFitFocuser(*focus);
        step.FocusersList.emplace_back(focus);
    }
}

// Returns null when no blocker prefab is set, and the step then runs without covers. The copy is a
// child of the control, so it moves with it.
engine::Image* Tutorials::InstantiateBlocker(engine::RectTransform& parent, bool SendToBack) {
    if (!ClickBlocker) return nullptr;
    engine::GameObject* copy = ClickBlocker.Instantiate(&parent);
    if (!copy) return nullptr;
    if (SendToBack)
        copy->transform().SetAsFirstSibling();
    else
        copy->transform().SetAsLastSibling();
    return copy->GetComponent<engine::Image>();
}

engine::Image* Tutorials::InstantiateFocus(engine::RectTransform& objectToOverlap, bool SendToBack) {
    if (!OverlayObject) return nullptr;
    engine::GameObject* copy = OverlayObject.Instantiate(&objectToOverlap);
    if (!copy) return nullptr;
    if (SendToBack)
        copy->transform().SetAsFirstSibling();
    else
        copy->transform().SetAsLastSibling();
    return copy->GetComponent<engine::Image>();
}

void Tutorials::ScaleToFitBlocker(engine::Image& image) {
    if (engine::RectTransform* rect = image.rectTransform()) rect->Stretch();
}

// With anchors on the parent's corners, the size delta is added to the parent's size: a 200 by 60
// control gets a 230 by 90 highlight, 15 beyond each edge when the pivot is centred.
void Tutorials::ScaleToFitFocuser(engine::Image& image) {
    engine::RectTransform* rect = image.rectTransform();
    if (!rect) return;
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({30, 30});
    rect->SetAnchoredPosition({0, 0});
}

// Used for steps finished by the OK button. The highlight takes the clicks meant for the control
// beneath it, and its button has no transition so that it does not react visibly.
void Tutorials::BlockAction(Tutorial& step) {
    for (const auto& focus : step.FocusersList) {
        if (!focus) continue;
        focus->raycastTarget = true;
        if (!focus->GetComponent<engine::Button>())
            focus->gameObject().AddComponent<engine::Button>()->transition = engine::Selectable::Transition::None;
    }
}

// Moves the shown step's first highlight instead of making a new one, so it stays in FocusersList
// and is destroyed with the step. It is fitted again because its size depends on the parent. Does
// nothing between steps.
void Tutorials::ChangeFocus(engine::RectTransform* rectangle) {
    if (!rectangle || shownStep < 0 || shownStep >= static_cast<int>(tutorials.size())) return;
    auto& focusers = tutorials[static_cast<std::size_t>(shownStep)].FocusersList;
    if (focusers.empty() || !focusers.front()) return;
    engine::Image& focus = *focusers.front();
    focus.transform().SetParent(rectangle, false);
    ScaleToFitFocuser(focus);
    focus.transform().SetAsLastSibling();
}

void Tutorials::ManageInstructionsUI(Tutorial& step) {
    if (step.ShowInstructionsUI) {
        if (TutorialInstructionsText) TutorialInstructionsText->text = step.Title;
        if (TutorialInstructionsUI) TutorialInstructionsUI->SetActive(true);
        // A step without a place leaves the panel where the previous step put it.
        if (step.InstructionsPlace) MoveInstructionUIToNewPlace(step.InstructionsPlace.get());
    } else if (TutorialInstructionsUI && TutorialInstructionsUI->activeSelf()) {
        if (TutorialInstructionsText) TutorialInstructionsText->text.clear();
        TutorialInstructionsUI->SetActive(false);
    }
}

void Tutorials::MoveInstructionUIToNewPlace(engine::RectTransform* target) {
    if (!target) return;
    targetTransform = engine::Ref<engine::RectTransform>(target);
    // Only records the goal; Update does the moving. The reference is kept as well so that a
    // target that shifts can be followed.
    targetPosition = target->position();
    shouldMove = true;
}

void Tutorials::ManageObjectsToDisable(Tutorial& step) {
    for (const auto& go : step.ObjectsNeedToDisable)
        if (go) go->SetActive(false);
}

// ---- completing ----

void Tutorials::CompleteCurrentTutorial() {
    IsActive = false;
    shownStep = -1;
    if (TutorialCompleted()) return;
    const int index = CheckedStep();
    const int count = static_cast<int>(tutorials.size());
    if (index >= count) return;
    OverlappingFixed = false;
    RemoveListeners(index);
    if (TutorialInstructionsUI) TutorialInstructionsUI->SetActive(false);
    DestroyBlockersAndFocusers(index);
    ReEnableObjects(index);
    // After step 2 of a 3-step list the saved index becomes 3, which CheckedStep accepts only with
    // the completed flag. No call to it may come between this write and the flag below, or the
    // progress would be reset to 0.
    SetCurrentTutorial(CurrentTutorial() + 1);
    if (index + 1 == count) {
        SetTutorialCompleted(true);
        if (!CallOnNextTimeStart) {
            CallOnCompleted();
            SetIsAllCompletedEventCalled(true);
        }
    }
    Tutorial& step = tutorials[static_cast<std::size_t>(index)];
    // Raised after the progress is saved, so listeners already see the new step and the completed
    // flag.
    if (step.UseEvents) step.OnCompletion.Invoke();
    if (step.AutoNextTutorial && !TutorialCompleted()) {
        engine::Ref<Tutorials> self(this);
        // The step is read from the store again when the delay ends, so an index changed in the
        // meantime is the one shown.
        Invoke(
            [self] {
                if (self) self->ShowNextTutorial();
            },
            step.DelayBeforeNext);
    }
}

// Undoes AttachActionListeners. Zeroed tokens make a second call, or a call for a step that was
// never attached, do nothing.
void Tutorials::RemoveListeners(int index) {
    Tutorial& step = tutorials[static_cast<std::size_t>(index)];
    if (step.ActionButton && step.actionToken) step.ActionButton->onClick.RemoveListener(step.actionToken);
    step.actionToken = 0;
    if (step.dynamicButton && step.dynamicToken) step.dynamicButton->onClick.RemoveListener(step.dynamicToken);
    step.dynamicToken = 0;
    step.dynamicButton.Reset();
    if (step.attachedToggle && step.toggleToken) step.attachedToggle->onValueChanged.RemoveListener(step.toggleToken);
    step.toggleToken = 0;
    step.attachedToggle.Reset();
    if (step.dropdownDetector) engine::Destroy(step.dropdownDetector.get());
    step.dropdownDetector.Reset();
}

void Tutorials::DestroyBlockersAndFocusers(int index) {
    Tutorial& step = tutorials[static_cast<std::size_t>(index)];
    // The images are children of the controls they cover and may have been destroyed along with
    // them, hence the tests.
    for (const auto& image : step.BlockersList)
        if (image) engine::Destroy(&image->gameObject());
    for (const auto& image : step.FocusersList)
        if (image) engine::Destroy(&image->gameObject());
    step.BlockersList.clear();
    step.FocusersList.clear();
}

// Switches on whatever the step lists, without regard to its state before the step, so an object
// that should stay hidden must not be listed.
void Tutorials::ReEnableObjects(int index) {
    for (const auto& go : tutorials[static_cast<std::size_t>(index)].ObjectsNeedToDisable)
        if (go) go->SetActive(true);
}

void Tutorials::CallOnCompleted() {
    engine::Ref<Tutorials> self(this);
    Invoke(
        [self] {
            if (self) self->DelayCallEvent();
        },
        DelayBeforeEventCall);
}

void Tutorials::DelayCallEvent() { OnAllCompleted.Invoke(); }

// ---- panels ----

void Tutorials::CheckWelcomeUIShow() {
    if (!ShowWelcomeUI || TutorialWelcomeDisplayed()) return;
    if (WelcomeUI) WelcomeUI->SetActive(true);
    // Set even when no panel is assigned, because the auto start waits for this flag.
    SetTutorialWelcomeDisplayed(true);
}

void Tutorials::CheckCompletionUIShow() {
    if (!ShowCompletionUI || !TutorialCompleted() || CompletionMessageDisplayed()) return;
    // Marked as shown first, so the panel appears once per completion until ResetTutorial clears
    // the flag.
    SetCompletionMessageDisplayed(true);
    if (TutorialsCompletionUI) TutorialsCompletionUI->SetActive(true);
}

void Tutorials::CheckAutoStart() {
    if (AutoStart && ShowWelcomeUI && TutorialWelcomeDisplayed()) StartOver();
}

void Tutorials::CallCompletionEvent_NextTimeStart() {
    if (CallOnNextTimeStart && TutorialCompleted()) {
        CallOnCompleted();
        SetIsAllCompletedEventCalled(true);
    }
}

// Changes saved values only. StartOver or StartTutorial has to be called to show step 0 again.
void Tutorials::ResetTutorial() {
    SetTutorialCompleted(false);
    SetCurrentTutorial(0);
    if (ShowCompletionUI) SetCompletionMessageDisplayed(false);
    if (ShowWelcomeUI) SetTutorialWelcomeDisplayed(false);
}

// Names one object even if the step accepts several actions. The OK button comes first because it
// excludes the others, and the dynamic button is known only after the step has been attached.
engine::GameObject* Tutorials::CurrentActionObject() const {
    if (!IsActive || shownStep < 0 || shownStep >= static_cast<int>(tutorials.size())) return nullptr;
    const Tutorial& step = tutorials[static_cast<std::size_t>(shownStep)];
    if (OkayActionButton && step.OkayBtnAction) return &OkayActionButton->gameObject();
    if (step.ActionButton) return &step.ActionButton->gameObject();
    if (step.dynamicButton) return &step.dynamicButton->gameObject();
    if (step.ToggleAction && step.toggleActionObject) return &step.toggleActionObject->gameObject();
    if (step.AutoActionOnImage && step.AutoActionObject) return &step.AutoActionObject->gameObject();
    if (step.ActionDropdown) return &step.ActionDropdown->gameObject();
    return nullptr;
}

// ---- overlap avoidance ----

bool Tutorials::IsOverlapping(const engine::RectTransform& a, const engine::RectTransform& b) {
    // Compares opposite corners, which is right for unrotated rectangles. The comparisons are
    // strict, so rectangles that merely touch, such as x 0 to 100 and x 100 to 200, do not
    // overlap.
    engine::Vector3 ca[4], cb[4];
    a.GetWorldCorners(ca);
    b.GetWorldCorners(cb);
    // Corners: lower-left, upper-left, upper-right, lower-right.
    return ca[2].x > cb[0].x && ca[0].x < cb[2].x && ca[1].y > cb[0].y && ca[0].y < cb[1].y;
}

namespace {
// Walks up to the top and keeps the last canvas found, so with nested canvases the outermost wins.
// Returns null when there is none.
const engine::RectTransform* RootCanvasRect(const engine::RectTransform& rect) {
    const engine::RectTransform* found = nullptr;
    for (const engine::Transform* t = &rect; t; t = t->parent())
        if (const engine::RectTransform* r = engine::RectTransform::Of(t); r && r->uiSlots().canvas) found = r;
    return found;
}
// Eases `target` to `goal` over one second, then sets it there (unless it died on the way).
engine::Routine SlideTo(engine::Ref<engine::RectTransform> target, engine::Vector2 goal) {
    float elapsed = 0;
    while (elapsed < 1) {
        // Tested again on each pass because the target can be destroyed while the routine waits
        // for the next frame.
        if (!target) co_return;
        // Blends from the current position, not the starting one, with a growing share: at 0.5 s
        // it covers half of what is left. The closing assignment makes the end exact.
        target->SetAnchoredPosition(
            engine::Vector2::Lerp(target->anchoredPosition(), goal, engine::Mathf::Clamp01(elapsed / 1)));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (target) target->SetAnchoredPosition(goal);
}

}  // namespace

engine::Routine Tutorials::MoveAwayInstructions(engine::Ref<engine::RectTransform> target,
                                                engine::Ref<engine::RectTransform> reference) {
    if (!target || !reference) co_return;
    // Half of both heights plus a gap of 20: heights of 100 and 60 give 50 + 30 + 20 = 100. A
    // panel above the root canvas position moves down by that much, any other moves up.
    const float offset = target->rect().height * 0.5f + reference->rect().height * 0.5f + 20;
    const engine::RectTransform* root = RootCanvasRect(*target);
    const float rootY = root ? root->anchoredPosition().y : 0;
    engine::Vector2 goal = target->anchoredPosition();
    goal.y += target->anchoredPosition().y > rootY ? -offset : offset;
    co_await SlideTo(target, goal);
}

engine::Routine Tutorials::MoveAwayInstructionsX(engine::Ref<engine::RectTransform> target,
                                                 engine::Ref<engine::RectTransform> reference) {
    if (OverlappingFixed || !target || !reference) co_return;
    // Sideways the panel's full width counts: widths of 300 and 100 give 300 + 50 + 20 = 370.
    const float offset = target->rect().width + reference->rect().width * 0.5f + 20;
    const engine::RectTransform* root = RootCanvasRect(*target);
    const float rootX = root ? root->anchoredPosition().x : 0;
    engine::Vector2 goal = target->anchoredPosition();
    goal.x += target->anchoredPosition().x > rootX ? -offset : offset;
    co_await SlideTo(target, goal);
    // Set once the slide has ended, after which further calls return at once until
    // CompleteCurrentTutorial clears it for the next step.
    OverlappingFixed = true;
}

}  // namespace TutorialsSystem
