#pragma once
// Tutorials: one overlay tutorial, an ordered list of steps played over the game's UI screens.
// For each step it shows the instruction panel, lays click blockers over the controls the player
// must not touch, draws a tinted highlight over the one to use, hides listed objects and waits for
// the step's completing action (a button click, a dropdown option, a toggle change, a press or
// release on an image, or the shared OK button). Progress survives restarts in five saved values
// keyed by the runner's object name and TutorialID (SavedKeys below).
//
// Saved progress: not started (step 0) → in progress (step k = the next step to show) →
// completed (TutorialCompleted, step = number of steps), final until ResetTutorial.
// On screen: idle → step shown (IsActive; overlay in place) → completing action → idle, with an
// automatic next step pending when the step has AutoNextTutorial.
//
// Two guards keep a damaged save or a broken scene from trapping the player:
// - a saved step counter that is negative, past the last step of an unfinished tutorial or not
//   an int is logged and replaced by 0 (the first step) before it is used, so no step outside the
//   list is ever touched;
// - a step that would put blockers or a highlight on screen but offers no control the player can
//   reach (its action's control missing or inactive) is logged and skipped at once.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/EventList.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventInterfaces.h"
#include "platform/ui/UIClone.h"

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

namespace TutorialsSystem {

class TutorialsDynamicContent;

class Tutorials : public engine::Component {
public:
    enum class AutoImageActionType { WhenPressed = 0, WhenReleased = 1 };

    // One step, plain data set up by the scene.
    struct Tutorial {
        std::string Title;
        bool ShowInstructionsUI = true;
        std::vector<engine::Ref<engine::RectTransform>> ObjectsNeedToBlock;
        std::vector<engine::Ref<engine::GameObject>> ObjectsNeedToDisable;
        bool DynamicObjectBlock = false;  // authoring flag; not read
        engine::Ref<TutorialsDynamicContent> DynamicObjectToBlock;
        bool DynamicFocusObject = false;
        engine::Ref<engine::RectTransform> ObjectToFocus;
        engine::Ref<TutorialsDynamicContent> DynamicObjectFocus;
        engine::Color FocusColor{0.537f, 1, 1, 1};
        engine::Ref<engine::RectTransform> ScreenBackToFade;
        engine::Ref<engine::RectTransform> InstructionsPlace;
        bool OkayBtnAction = false;
        engine::Ref<engine::Button> ActionButton;
        bool DynamicActionButton = false;  // authoring flag; not read
        engine::Ref<TutorialsDynamicContent> ActionButtonDynamic;
        bool DropdownListAction = false;
        engine::Ref<engine::Dropdown> ActionDropdown;
        bool AutoActionOnImage = false;
        engine::Ref<engine::Image> AutoActionObject;
        AutoImageActionType AutoActionType = AutoImageActionType::WhenPressed;
        bool ToggleAction = false;
        engine::Ref<engine::Toggle> toggleActionObject;
        bool AutoNextTutorial = false;
        float DelayBeforeNext = 0;
        std::vector<engine::Ref<engine::Image>> BlockersList;  // run time
        std::vector<engine::Ref<engine::Image>> FocusersList;  // run time
        bool UseEvents = false;
        engine::EventList<> OnCompletion;
        engine::EventList<> OnStart;

        // Run time: what AttachActionListeners attached, so RemoveListeners detaches exactly that.
        engine::ListenerToken actionToken = 0, dynamicToken = 0, toggleToken = 0;
        engine::Ref<engine::Button> dynamicButton;
        engine::Ref<engine::Toggle> attachedToggle;
        engine::Ref<engine::Component> dropdownDetector;
    };

    // Completes the runner's current step when a pointer click lands on its object, then removes
    // itself. Cloneable, so it rides along when a dropdown builds its option rows from the item
    // template it sits on. On a toggle (a dropdown's option row) it also hears the toggle's change:
    // the row's own click handler closes the list, and with it this object, before the click
    // reaches the next handler on the row.
    class ClickDetection : public engine::Component, public engine::IPointerClickHandler, public engine::ICloneable {
    public:
        engine::Ref<Tutorials> tutorials;
        void SetReference(Tutorials* runner) { tutorials = engine::Ref<Tutorials>(runner); }
        void OnPointerClick(engine::PointerEventData& eventData) override;
        engine::Component* CloneTo(engine::GameObject& target) const override;

    protected:
        void OnEnable() override;
        void OnDisable() override;

    private:
        void Fire();
        engine::Ref<engine::Toggle> toggle;
        engine::ListenerToken toggleToken = 0;
        bool fired = false;
    };

    // Completes the runner's current step on a pointer press or release on its object's image.
    class AutoActionHandler : public engine::Component,
                              public engine::IPointerDownHandler,
                              public engine::IPointerUpHandler {
    public:
        engine::Ref<engine::Image> imageComponent;
        engine::Ref<Tutorials> tutorials;
        AutoImageActionType autoImageActionType = AutoImageActionType::WhenPressed;
        void SetReference(Tutorials* runner, AutoImageActionType type);
        void OnPointerDown(engine::PointerEventData& eventData) override;
        void OnPointerUp(engine::PointerEventData& eventData) override;

    protected:
        void OnEnable() override;

    private:
        void Fire();
    };

    // The key prefixes of the five saved values.
    static constexpr const char* TutorialKey = "sdlashjwa";
    static constexpr const char* TutorialMessageKey = "sdlashjaasdwwa";
    static constexpr const char* TutorialWelcomeKey = "sdlashmljsjaasdwwa";
    static constexpr const char* CurrentTutorialKey = "asdggrgwwa";
    static constexpr const char* TutorialsCompletedEventKey = "asdgdgrasdgwwa";

    // The saved keys of a runner on an object called `objectName` with identifier `id`: the name
    // in lower case without blanks at either end, then the identifier in decimal (twice for the
    // step counter). Renaming the object or changing the identifier starts afresh.
    struct SavedKeys {
        std::string completed, messageShown, welcomeShown, currentStep, allCompletedEventCalled;
    };
    static SavedKeys KeysFor(const std::string& objectName, int id);

    // ---- settings ----
    int TutorialID = -1;
    bool Disable = false;
    bool AutoStart = false;
    engine::Prefab ClickBlocker;   // an image that catches the pointer
    engine::Prefab OverlayObject;  // an image tinted with the step's FocusColor
    bool ShowWelcomeUI = false;
    engine::Ref<engine::GameObject> WelcomeUI;
    bool ShowCompletionUI = false;
    engine::Ref<engine::GameObject> TutorialsCompletionUI;
    bool ShowCompletionUINextTimeStart = false;
    engine::Ref<engine::GameObject> TutorialInstructionsUI;  // on a RectTransform
    engine::Ref<engine::Text> TutorialInstructionsText;
    bool ResetOnCancelled = false;
    engine::Ref<engine::Button> OkayActionButton;
    std::vector<Tutorial> tutorials;
    bool CallOnNextTimeStart = false;
    float DelayBeforeEventCall = 0;
    engine::EventList<> OnAllCompleted;

    // ---- saved values (read and written through PrefsStore at every use) ----
    bool TutorialCompleted() const;
    void SetTutorialCompleted(bool value);
    bool CompletionMessageDisplayed() const;
    void SetCompletionMessageDisplayed(bool value);
    bool TutorialWelcomeDisplayed() const;
    void SetTutorialWelcomeDisplayed(bool value);
    // The raw saved step counter (0 when absent); see CheckedStep for the guarded read.
    int CurrentTutorial() const;
    void SetCurrentTutorial(int value);
    bool IsAllCompletedEventCalled() const;
    void SetIsAllCompletedEventCalled(bool value);

    bool IsCompleted() const { return TutorialCompleted(); }
    bool CurrentlyActive() const { return IsActive; }

    void StartTutorial(int index);
    void StartOver();
    void ShowNextTutorial();
    void ShowNextTutorial(int index);
    void CompleteCurrentTutorial();
    void CheckWelcomeUIShow();
    void CheckCompletionUIShow();
    void ResetTutorial();
    void ChangeFocus(engine::RectTransform* rectangle);
    void MoveInstructionUIToNewPlace(engine::RectTransform* target);

    // Overlap avoidance for the instruction panel; no step starts these by itself.
    static bool IsOverlapping(const engine::RectTransform& a, const engine::RectTransform& b);
    engine::Routine MoveAwayInstructions(engine::Ref<engine::RectTransform> target,
                                         engine::Ref<engine::RectTransform> reference);
    engine::Routine MoveAwayInstructionsX(engine::Ref<engine::RectTransform> target,
                                          engine::Ref<engine::RectTransform> reference);

    // The glide's state, for tests and the autopilot.
    bool PanelGliding() const { return shouldMove; }
    // Position, in order, of an action that one of this runner's steps is waiting for right now:
    // the control a player would press. Null when no step is shown.
    engine::GameObject* CurrentActionObject() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    std::string KeyName() const;
    SavedKeys Keys() const;
    // The saved step, repaired to 0 with an error line when it is damaged.
    int CheckedStep();

    bool StepIsReachable(const Tutorial& step) const;
    void AttachActionListeners(Tutorial& step);
    void InstantiateBlockers(Tutorial& step);
    void InstantiateFocusers(Tutorial& step);
    void ManageInstructionsUI(Tutorial& step);
    void ManageObjectsToDisable(Tutorial& step);
    void BlockAction(Tutorial& step);
    engine::Image* InstantiateBlocker(engine::RectTransform& parent, bool SendToBack);
    engine::Image* InstantiateFocus(engine::RectTransform& objectToOverlap, bool SendToBack);
    static void ScaleToFitBlocker(engine::Image& image);
    static void ScaleToFitFocuser(engine::Image& image);
    void RemoveListeners(int index);
    void DestroyBlockersAndFocusers(int index);
    void ReEnableObjects(int index);
    void CallOnCompleted();
    void DelayCallEvent();
    void CheckAutoStart();
    void CallCompletionEvent_NextTimeStart();
    void TutorialsManager_OnCurrentTutorialCompleted([[maybe_unused]] int id) {}

    bool IsActive = false;
    int shownStep = -1;  // the step whose overlay is up, for CurrentActionObject
    engine::Ref<engine::RectTransform> targetTransform;
    float speed = 10;
    engine::Ref<engine::RectTransform> rectTransform;
    engine::Vector3 targetPosition;
    bool shouldMove = false;
    bool OverlappingFixed = false;
    engine::ListenerToken okayToken = 0;
    unsigned long long registryToken = 0;
};

}  // namespace TutorialsSystem
