/*
 * Drives toggles, sliders, dropdowns, a button hotkey, input fields and scroll views as a player
 * would, and checks their state, visuals and events. Controls are built by UIFactory under one
 * canvas that the fixture makes for each test. Input arrives either through EventSystem calls,
 * which act at once, or through Input, whose state takes effect when Frames runs a frame.
 * Listeners append to local or fixture containers, so a test can tell a change that raised an
 * event from one that did not.
 */
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/engine/Input.h"
#include "platform/ui/ButtonHotkey.h"
#include "platform/ui/UIClone.h"

using namespace engine;

namespace {

class UiControlsTest : public uitest::UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // The canvas can only be made once the base fixture is set up, and root() dereferences it,
        // so a derived SetUp has to call this one before creating controls.
        canvas = MakeCanvas();
    }
    Transform& root() { return canvas->transform(); }
    Canvas* canvas = nullptr;
};

// --- Toggle and ToggleGroup ---------------------------------------------------------------

TEST_F(UiControlsTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = UIFactory::CreateRect(root(), "Group")->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> t;
    // One list per toggle, sized up front because the listeners index into it.
    std::vector<std::vector<bool>> events(3);
    for (int i = 0; i < 3; ++i) {
        t.push_back(UIFactory::CreateToggle(root(), "T" + std::to_string(i), "Option", i == 0, group,
                                            UIPlace::At({0.5f, 0.5f}, {0, 100.0f * i}, {300, 60})));
        // The index is captured by value since the loop variable is gone when events fire.
        // Listening starts after creation, so T0 being created on leaves no entry in events[0].
        t[i]->onValueChanged.AddPersistentListener([&events, i](bool on) { events[i].push_back(on); });
    }
    Frames(1);
    EXPECT_TRUE(t[0]->isOn());
    EXPECT_FALSE(t[1]->isOn());

    ASSERT_TRUE(EventSystem::ClickObject(t[2]->gameObject()));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_FALSE(t[1]->isOn());
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(events[0], std::vector<bool>{false});
    EXPECT_TRUE(events[1].empty());  // it was off already: no event
    EXPECT_EQ(events[2], std::vector<bool>{true});

    // Clicking the one that is on: it stays on and nothing is raised.
    EventSystem::ClickObject(t[2]->gameObject());
    // allowSwitchOff is still false here, so the group refuses to let its only active toggle go
    // off.
    EXPECT_TRUE(t[2]->isOn());
    EXPECT_EQ(events[2].size(), 1u);

    // The same click on the same toggle now switches it off and leaves the group with none on.
    group->allowSwitchOff = true;
    EventSystem::ClickObject(t[2]->gameObject());
    EXPECT_FALSE(group->AnyTogglesOn());

    // The checkmark shows the state.
    EXPECT_EQ(t[2]->graphic->fadeAlpha(), 0.0f);
    // The quiet setter skips the listeners but still has to update the checkmark, or the picture
    // would disagree with the state.
    t[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(t[1]->graphic->fadeAlpha(), 1.0f);
    EXPECT_TRUE(events[1].empty());
}

TEST_F(UiControlsTest, ToggleGroupSwitchesTheFirstOnWhenItStartsWithNone) {
    auto* group = UIFactory::CreateRect(root(), "Group")->gameObject().AddComponent<ToggleGroup>();
    Toggle* a = UIFactory::CreateToggle(root(), "A", "A", false, group);
    Toggle* b = UIFactory::CreateToggle(root(), "B", "B", false, group);
    Frames(1);  // the group's Start
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
    // A member that leaves (inactive) is no longer switched by the group.
    b->gameObject().SetActive(false);
    // With b out of the group's reach, a is the only member that could be on, so switching it off
    // from code is refused just as a click would be.
    a->SetIsOn(false);
    EXPECT_TRUE(a->isOn());  // last one on, switch-off not allowed
}

TEST_F(UiControlsTest, LoneToggleFlipsOnClickUnlessNotInteractable) {
    Toggle* t = UIFactory::CreateToggle(root(), "Sound", "Sound", true);
    int changes = 0;
    t->onValueChanged.AddPersistentListener([&changes](bool) { ++changes; });
    EventSystem::ClickObject(t->gameObject());
    EXPECT_FALSE(t->isOn());
    t->interactable = false;
    // This click goes by screen position, so the pointer does land on the toggle; it is the toggle
    // that ignores it, and the change count stays at 1.
    EventSystem::Click(Centre(t));
    EXPECT_FALSE(t->isOn());
    EXPECT_EQ(changes, 1);
}

// --- Slider -------------------------------------------------------------------------------

TEST_F(UiControlsTest, SliderTakesItsValueFromThePointerAlongTheTrack) {
    Slider* s = UIFactory::CreateSlider(root(), "Volume", 0, 1, 0, UIPlace::At({0.5f, 0.5f}, {0, 0}, {440, 40}));
    std::vector<float> values;
    s->onValueChanged.AddPersistentListener([&values](float v) { values.push_back(v); });
    // The handle's slide area is inset by half the handle (40): the track runs 20 units in.
    Rect track = EventSystem::ScreenRectOf(*static_cast<RectTransform*>(s->handleRect->parent()));
    ASSERT_NEAR(track.width, 400, 1e-3f);
    float y = track.center().y;

    // With the value at 0 the handle sits at the track's left end, so this press hits the bare
    // track and sets the value at once: 100 of 400 units is 0.25.
    EventSystem::PointerDown({track.x + 100, y});
    EXPECT_NEAR(s->value(), 0.25f, 1e-5f);
    EventSystem::PointerMove({track.x + 300, y});  // the slider drags without a threshold
    EXPECT_NEAR(s->value(), 0.75f, 1e-5f);
    EventSystem::PointerMove({track.x + 900, y});  // beyond the end: clamped
    EXPECT_EQ(s->value(), 1.0f);
    EventSystem::PointerUp({track.x + 900, y});
    // One event each for 0.25, 0.75 and 1; the release at the last position changes nothing and
    // raises none.
    EXPECT_EQ(values.size(), 3u);

    // The visuals follow: the fill reaches the value, the handle sits on it.
    EXPECT_NEAR(s->fillRect->anchorMax().x, 1.0f, 1e-6f);
    // Setting the value from code must move the handle too: 0.5 puts its centre on the track's
    // centre.
    s->SetValue(0.5f);
    EXPECT_NEAR(EventSystem::ScreenRectOf(*s->handleRect).center().x, track.center().x, 1e-3f);

    // Grabbing the handle off-centre does not make it jump.
    Vector2 grab = EventSystem::ScreenRectOf(*s->handleRect).center() + Vector2{10, 0};
    // The grab point is 10 units right of the handle's centre. The slider keeps that offset during
    // the drag, so moving 40 of 400 units adds exactly 0.1, and the press alone adds nothing.
    EventSystem::PointerDown(grab);
    EXPECT_NEAR(s->value(), 0.5f, 1e-5f);
    EventSystem::PointerMove(grab + Vector2{40, 0});
    EXPECT_NEAR(s->value(), 0.6f, 1e-5f);
    EventSystem::PointerUp(grab + Vector2{40, 0});
}

TEST_F(UiControlsTest, SliderWholeNumbersAndRangeClamping) {
    Slider* s = UIFactory::CreateSlider(root(), "Level", 0, 10, 0, UIPlace::At({0.5f, 0.5f}, {0, 0}, {440, 40}));
    s->wholeNumbers = true;
    int events = 0;
    s->onValueChanged.AddPersistentListener([&events](float) { ++events; });
    Rect track = EventSystem::ScreenRectOf(*static_cast<RectTransform*>(s->handleRect->parent()));
    struct Case {
        float fraction, expected;
    };
    // Halves round to even, like every other rounding of the game.
    for (Case c : {Case{0.25f, 2}, Case{0.35f, 4}, Case{0.41f, 4}, Case{0.96f, 10}}) {
        // On a range of 0 to 10 the fractions mean 2.5, 3.5, 4.1 and 9.6, which round to 2, 4, 4
        // and 10. The two halves go different ways, down to 2 and up to 4, which tells
        // round-to-even from rounding up. The click at 0.41 falls on the handle already standing
        // at 4.
        EventSystem::Click({track.x + track.width * c.fraction, track.center().y});
        EXPECT_EQ(s->value(), c.expected) << c.fraction;
    }
    EXPECT_EQ(events, 3);  // 0.35 and 0.41 both give 4: one change

    // Values set from code go through the same clamping and rounding as the pointer's: -5 gives 0
    // and 7.6 gives 8.
    s->SetValue(-5);
    EXPECT_EQ(s->value(), 0);
    s->SetValue(7.6f);
    EXPECT_EQ(s->value(), 8);
    // The value was 8 and nobody sets it again, so the new limit has to be applied when the value
    // is read.
    s->maxValue = 5;  // a narrower range reads clamped at once
    EXPECT_EQ(s->value(), 5);
    // NaN compares false with everything, so comparisons alone would not clamp it; the slider has
    // to end on a real number, here 0.
    s->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s->value(), 0);
}

// --- Dropdown -----------------------------------------------------------------------------

// A game component that rides along in the dropdown's item template.
struct RowMarker : Component, ICloneable {
    int tag = 0;
    // The copy is created on the target object itself, so only the plain data needs carrying over.
    Component* CloneTo(GameObject& target) const override {
        auto* c = target.AddComponent<RowMarker>();
        c->tag = tag;
        return c;
    }
};
// The counterpart without ICloneable: rows are built without it, and the log says so.
struct NotCloneable : Component {};

TEST_F(UiControlsTest, DropdownOpensSelectsAndCloses) {
    Dropdown* d = UIFactory::CreateDropdown(root(), "Quality", {"Low", "Medium", "High"},
                                            UIPlace::At({0.5f, 0.5f}, {0, 200}, {400, 70}));
    std::vector<int> changes;
    d->onValueChanged.AddPersistentListener([&changes](int v) { changes.push_back(v); });
    EXPECT_EQ(d->captionText->text, "Low");

    ASSERT_TRUE(EventSystem::ClickObject(d->gameObject()));
    ASSERT_TRUE(d->IsExpanded());
    // The tests below index into the rows, so a wrong count has to stop the test here.
    ASSERT_EQ(d->ItemToggles().size(), 3u);
    const auto& rows = d->ItemToggles();
    EXPECT_TRUE(rows[0]->isOn());
    EXPECT_FALSE(rows[2]->isOn());
    // Rows stack downwards in option order, each with its text.
    EXPECT_GT(Centre(rows[0].get()).y, Centre(rows[1].get()).y);
    EXPECT_GT(Centre(rows[1].get()).y, Centre(rows[2].get()).y);
    EXPECT_EQ(rows[2]->gameObject().GetComponentInChildren<Text>()->text, "High");
    EXPECT_FALSE(d->itemTemplate->gameObject().activeSelf());  // the template itself stays hidden

    // One click on a row has four effects: the value changes, the event fires once, the caption
    // follows and the list closes.
    ASSERT_TRUE(EventSystem::ClickObject(rows[2]->gameObject()));
    EXPECT_EQ(d->value(), 2);
    EXPECT_EQ(changes, std::vector<int>{2});
    EXPECT_EQ(d->captionText->text, "High");
    EXPECT_FALSE(d->IsExpanded());
    Frames(1);  // the list is freed at the end of the frame

    // Choosing the chosen option again, or clicking outside the list, changes nothing.
    EventSystem::ClickObject(d->gameObject());
    // The rows are fetched anew because each opening builds its own list and the previous one has
    // been freed.
    EventSystem::ClickObject(d->ItemToggles()[2]->gameObject());
    EXPECT_FALSE(d->IsExpanded());
    EventSystem::ClickObject(d->gameObject());
    EXPECT_TRUE(d->IsExpanded());
    // The point lies far from the list, so the press closes it without choosing a row.
    EventSystem::Click({50, 50});
    EXPECT_FALSE(d->IsExpanded());
    EXPECT_EQ(changes, std::vector<int>{2});
}

TEST_F(UiControlsTest, DropdownRowsCarryClonedGameComponents) {
    Dropdown* d = UIFactory::CreateDropdown(root(), "Jobs", {"A", "B"});
    // The template is kept inactive, so the search has to include inactive objects to find its
    // toggle.
    GameObject& item = d->itemTemplate->gameObject().GetComponentInChildren<Toggle>(true)->gameObject();
    item.AddComponent<RowMarker>()->tag = 7;
    item.AddComponent<NotCloneable>();
    // Rows are copies of the template made when the list opens, so the components must be on the
    // template before this call.
    d->Show();
    ASSERT_EQ(d->ItemToggles().size(), 2u);
    for (const auto& row : d->ItemToggles()) {
        auto* marker = row->gameObject().GetComponent<RowMarker>();
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->tag, 7);
        EXPECT_EQ(row->gameObject().GetComponent<NotCloneable>(), nullptr);
        // References inside the row point at the row's own parts.
        EXPECT_TRUE(row->graphic->transform().IsChildOf(&row->transform()));
    }
    EXPECT_TRUE(log->ContainsSubstring("cannot be cloned"));
}

TEST_F(UiControlsTest, DropdownValueStaysWithinItsOptions) {
    Dropdown* d = UIFactory::CreateDropdown(root(), "D", {"x", "y"});
    // An index past the end is clamped to the last option, 1 of {0, 1}.
    d->SetValue(5);
    EXPECT_EQ(d->value(), 1);
    // With no options left there is no valid index, so the value becomes -1 and the caption
    // empties.
    d->ClearOptions();
    EXPECT_EQ(d->value(), -1);
    EXPECT_EQ(d->captionText->text, "");
    // Adding to an empty list moves the value from -1 to 0, so the caption shows a real option
    // again.
    d->AddOptions(std::vector<std::string>{"only"});
    EXPECT_EQ(d->value(), 0);
    EXPECT_EQ(d->captionText->text, "only");
}

// --- ButtonHotkey ---------------------------------------------------------------------------

TEST_F(UiControlsTest, HotkeyClicksItsButtonOnlyWhenAClickWouldReachIt) {
    Button* back = UIFactory::CreateButton(root(), "Back", "Back", UIPlace::At({0, 1}, {30, -30}, {200, 80}));
    back->gameObject().AddComponent<ButtonHotkey>()->key = KeyCode::Escape;
    int clicks = 0;
    back->onClick.AddPersistentListener([&clicks] { ++clicks; });
    // The key state is read once a frame, so both the press and the release need a frame of their
    // own; without the second, the next press would not count as new.
    auto press = [this] {
        Input::SetKey(KeyCode::Escape, true);
        Frames(1);
        Input::SetKey(KeyCode::Escape, false);
        Frames(1);
    };
    press();
    EXPECT_EQ(clicks, 1);
    Frames(3);  // held or not, only the press counts
    EXPECT_EQ(clicks, 1);

    back->interactable = false;
    press();
    EXPECT_EQ(clicks, 1);
    back->interactable = true;

    // A full-screen panel over it (a dialog, an ad) takes the key's click.
    Image* cover = UIFactory::CreatePanel(root(), "Cover");
    // The panel is a later sibling and so is hit before the button. The button is still active and
    // interactable; only the hit test keeps the key from clicking it.
    press();
    EXPECT_EQ(clicks, 1);
    cover->gameObject().SetActive(false);
    press();
    EXPECT_EQ(clicks, 2);

    // Escape that ends a text edit is the field's, not the button's.
    InputField* field =
        UIFactory::CreateInputField(root(), "Name", "Enter name", UIPlace::At({0.5f, 0.5f}, {0, 0}, {500, 80}));
    ASSERT_TRUE(EventSystem::ClickObject(field->gameObject()));
    ASSERT_TRUE(field->isFocused());
    // The focused field uses up this Escape and loses focus, leaving the count at 2. Only the next
    // press, with no field focused, reaches the button.
    press();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(clicks, 2);
    press();
    EXPECT_EQ(clicks, 3);
}

// --- InputField ---------------------------------------------------------------------------

class UiInputFieldTest : public UiControlsTest {
protected:
    // The base SetUp runs first because root() needs the canvas it creates.
    void SetUp() override {
        UiControlsTest::SetUp();
        field = UIFactory::CreateInputField(root(), "Name", "Enter name", UIPlace::At({0.5f, 0.5f}, {0, 0}, {500, 80}));
        field->onValueChanged.AddPersistentListener([this](const std::string& s) { changes.push_back(s); });
        // The two events are recorded apart: changes collects every new text, ends the final text
        // of each edit.
        field->onEndEdit.AddPersistentListener([this](const std::string& s) { ends.push_back(s); });
    }
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(UiInputFieldTest, TypingGoesToTheFocusedFieldOnly) {
    // Text is delivered to the focused field, so without one it is lost and not kept for later.
    EventSystem::TypeText("ignored");  // nothing focused yet
    EXPECT_EQ(field->text(), "");
    ASSERT_TRUE(EventSystem::ClickObject(field->gameObject()));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(field->placeholder->enabled());
    EventSystem::TypeText("Driver");
    EXPECT_EQ(field->text(), "Driver");
    EXPECT_EQ(field->textComponent->text, "Driver");
    EXPECT_FALSE(field->placeholder->enabled());
    // A backspace character inside typed text deletes, like the key.
    EventSystem::TypeText("\b");
    EXPECT_EQ(field->text(), "Drive");
    EventSystem::TypeText("r\n");  // Return ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Driver"});
    // One entry per change made by a TypeText call, not per character: "Driver" arrives whole, the
    // backspace gives "Drive", and the "r" gives "Driver" again. Return adds no entry.
    EXPECT_EQ(changes, (std::vector<std::string>{"Driver", "Drive", "Driver"}));
}

TEST_F(UiInputFieldTest, CharacterLimitCountsCharactersNotBytes) {
    field->characterLimit = 5;
    // Focus can be given from code too, so no click is needed before typing.
    field->ActivateInputField();
    // The accented letter takes two bytes, so the five characters kept here are six bytes; a limit
    // counted in bytes would stop at four letters.
    EventSystem::TypeText("h\xC3\xA9llo world");  // "héllo world"
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EXPECT_EQ(InputField::CharacterCount(field->text()), 5);
    EventSystem::TypeText("!");
    EXPECT_EQ(field->text(), "h\xC3\xA9llo");
    EventSystem::TypeText("\b\b");
    EXPECT_EQ(field->text(), "h\xC3\xA9l");
    // The second of these backspaces has to remove both bytes of the accented letter; removing one
    // would leave a broken sequence behind the "h".
    EventSystem::TypeText("\b\b");
    EXPECT_EQ(field->text(), "h");

    field->SetText("abcdefgh");  // code is held to the limit too
    EXPECT_EQ(field->text(), "abcde");
}

TEST_F(UiInputFieldTest, BadBytesAndControlCharactersAreDropped) {
    field->ActivateInputField();
    // The literal is split after \xC3 because a hex escape swallows following hex digits and would
    // take the "b". The input mixes a byte that UTF-8 never uses, a lead byte with no
    // continuation, a control character, a tab and a three-byte sequence cut short at the end;
    // only the three letters survive.
    EventSystem::TypeText(
        "a\xFF\xC3"
        "b\x01\tc\xE2\x82");
    EXPECT_EQ(field->text(), "abc");
    field->contentType = InputField::ContentType::IntegerNumber;
    // The field is emptied first because a minus sign is accepted only at the start of the text.
    field->SetText("");
    // The leading minus and the digits stay; the second minus, the point and the "x" are dropped
    // one by one, while the digits after them still get in.
    EventSystem::TypeText("-12-3.4x");
    EXPECT_EQ(field->text(), "-1234");
}

TEST_F(UiInputFieldTest, KeysAndClicksEndTheEdit) {
    field->SetTextWithoutNotify("Old");
    EventSystem::ClickObject(field->gameObject());
    EventSystem::TypeText("er");
    Input::SetKey(KeyCode::Escape, true);  // Escape restores the text the edit began with
    Frames(1);
    Input::SetKey(KeyCode::Escape, false);
    EXPECT_EQ(field->text(), "Old");
    EXPECT_FALSE(field->isFocused());
    // The end event carries the restored text, not the "Older" that stood there before Escape.
    EXPECT_EQ(ends, std::vector<std::string>{"Old"});

    EventSystem::ClickObject(field->gameObject());
    Input::SetKey(KeyCode::Backspace, true);
    Frames(1);
    Input::SetKey(KeyCode::Backspace, false);
    EXPECT_EQ(field->text(), "Ol");
    // Unlike Escape, losing focus this way keeps what was typed, so the edit ends with "Ol".
    EventSystem::Click({30, 30});  // a press anywhere else ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.back(), "Ol");
    EventSystem::TypeText("zzz");
    EXPECT_EQ(field->text(), "Ol");
}

// --- ScrollRect ---------------------------------------------------------------------------

TEST_F(UiControlsTest, ScrollViewDragsWithinItsContent) {
    ScrollRect* scroll = UIFactory::CreateScrollView(root(), "List", {0, 1000}, false, true,
                                                     UIPlace::At({0.5f, 0.5f}, {0, 0}, {400, 300}));
    // Without inertia the content rests exactly where the drag leaves it, so positions can be
    // compared directly.
    scroll->inertia = false;
    uitest::ExpectNear(scroll->normalizedPosition(), {0, 1});  // top of the content in view
    Vector2 c = Centre(scroll);

    EventSystem::Drag(c, c + Vector2{0, 200}, 4);  // drag up: content moves up, view goes down
    uitest::ExpectNear(scroll->content->anchoredPosition(), {0, 200});
    // The content is 1000 high and the view 300, so 700 units can scroll; position 1 is the top
    // and 0 the bottom, and 200 units down give about 0.714.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 700.0f, 1e-4f);

    EventSystem::Drag(c, c + Vector2{0, 2000}, 4);  // far past the end: clamped at the bottom
    uitest::ExpectNear(scroll->content->anchoredPosition(), {0, 700});
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);

    scroll->SetVerticalNormalizedPosition(1);
    uitest::ExpectNear(scroll->content->anchoredPosition(), {0, 0});

    // The wheel turned down (negative y) shows what lies below: the content moves up.
    std::vector<Vector2> seen;
    scroll->onValueChanged.AddPersistentListener([&seen](Vector2 v) { seen.push_back(v); });
    // The wheel acts on what lies under the pointer, so the mouse has to be over the list first.
    Input::SetMousePosition(c);
    Input::AddScroll({0, -30});
    Frames(1);
    uitest::ExpectNear(scroll->content->anchoredPosition(), {0, 30});
    ASSERT_FALSE(seen.empty());
}

TEST_F(UiControlsTest, ScrollInertiaGlidesAndStops) {
    ScrollRect* scroll = UIFactory::CreateScrollView(root(), "List", {0, 5000}, false, true,
                                                     UIPlace::At({0.5f, 0.5f}, {0, 0}, {400, 300}));
    Frames(1);
    Vector2 c = Centre(scroll);
    Input::SetMousePosition(c);
    Input::SetMouseButton(0, true);
    Frames(1);
    // The drag is spread over frames, 20 units in each, because the glide after the release
    // depends on speed and that needs time to pass between moves.
    for (int i = 1; i <= 5; ++i) {
        Input::SetMousePosition(c + Vector2{0, 20.0f * i});
        Frames(1);
    }
    Input::SetMouseButton(0, false);
    Frames(1);
    float released = scroll->content->anchoredPosition().y;
    Step(0.5f);
    float later = scroll->content->anchoredPosition().y;
    EXPECT_GT(later, released + 1);  // it carried on
    // Ten seconds let the glide die out; the further second then shows that the content no longer
    // moves.
    Step(10);
    float settled = scroll->content->anchoredPosition().y;
    Step(1);
    EXPECT_NEAR(scroll->content->anchoredPosition().y, settled, 1e-3f);
    // An exact zero is expected: a speed that only shrinks by a factor each frame would linger
    // just above it.
    EXPECT_EQ(scroll->velocity().y, 0);
}

}  // namespace
