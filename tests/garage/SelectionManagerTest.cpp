// Purchasable item lists: lock flags per item, the saved selection under the list's key, buying,
// and auto-unlock with and without paying.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/AssetsManagers.h"
#include "core/PrefsStore.h"
#include "garage/PurchaseObject.h"
#include "garage/PurchaseObjectUi.h"
#include "garage/SelectionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ShellFixture.h"

namespace {

using Pluginss::Assets;
using Pluginss::AssetsManagers;
using Pluginss::PrefsStore;

// List() fills these members for the test to inspect. The pointers belong to the current scene, so
// a test that resets the engine has to clear items before building a second list, or items[0]
// would still point into the old one.
class SelectionManagerTest : public shelltest::ShellScene {
protected:
    // A list of items priced as given (0: a free item), entries from a small template.
    SelectionManager* List(const std::vector<int>& prices, bool configure(SelectionManager&) = nullptr) {
        engine::GameObject* root = CreateUI("List");
        // The root stays inactive until the items, widgets and options are all set, so the manager
        // starts with a complete list.
        root->SetActive(false);
        for (std::size_t i = 0; i < prices.size(); ++i) {
            engine::GameObject* go = Create("Item" + std::to_string(i), &root->transform());
            auto* item = go->AddComponent<PurchaseObject>();
            // The ID doubles as the key of the saved lock flag, which is why the tests read and
            // write "item0" or "item1" directly.
            item->ID = "item" + std::to_string(i);
            item->Name = "Item " + std::to_string(i);
            item->Price = prices[i];
            item->defaultUnlocked = prices[i] == 0;
            // Items begin hidden, so an active one later on must have been shown by the list.
            go->SetActive(false);
            items.push_back(item);
        }
        auto* list = root->AddComponent<SelectionManager>();
        list->Key = "selectiontest";
        list->PurchaseUi = CreateUI("Buy", &root->transform());
        engine::GameObject* select = CreateUI("Select", &root->transform());
        select->AddComponent<engine::Image>();
        list->SelectionUi = select;
        selectButton = select->AddComponent<engine::Button>();
        list->notEnoughMoney = CreateUI("Short", &root->transform());
        list->notEnoughMoney->SetActive(false);
        list->UiParent = &CreateUI("Entries")->transform();
        // The prefab is a function that builds a tile on demand. It has to set the name, price and
        // lock widgets itself, because the tests reach them through each item's UIObject.
        list->UiPrefab =
            engine::Prefab("Entry", [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject* {
                engine::GameObject* tile = s.CreateGameObject<engine::RectTransform>("Entry", parent);
                tile->AddComponent<engine::Image>();
                auto* ui = tile->AddComponent<PurchaseObjectUi>();
                ui->NameText =
                    s.CreateGameObject<engine::RectTransform>("Name", &tile->transform())->AddComponent<engine::Text>();
                ui->PriceText = s.CreateGameObject<engine::RectTransform>("Price", &tile->transform())
                                    ->AddComponent<engine::Text>();
                ui->LockIconElemennt = s.CreateGameObject<engine::RectTransform>("Lock", &tile->transform())
                                           ->AddComponent<engine::Image>();
                return tile;
            });
        // Added before the root is activated, so the selection made during start is counted as
        // well.
        list->OnObjectSelected.AddListener([this] { ++selections; });
        // Options must be set before activation, as the list acts on them when it starts. The
        // returned bool is ignored; it only lets the short lambdas return their assignment.
        if (configure) configure(*list);
        root->SetActive(true);
        Frames(1);
        return list;
    }
    std::vector<PurchaseObject*> items;
    engine::Button* selectButton = nullptr;
    int selections = 0;
};

TEST_F(SelectionManagerTest, AFreeItemIsSavedUnlockedOnEveryStartAndAFreshOneIsLocked) {
    // The flag stores whether the item is locked, so true means locked and "false" means owned. A
    // free item has its flag overwritten at start.
    PrefsStore::SetBool("item0", true);  // even when a save says otherwise
    SelectionManager* list = List({0, 500});
    EXPECT_EQ(PrefsStore::GetString("item0"), "false");
    EXPECT_FALSE(items[0]->isLocked());
    EXPECT_TRUE(items[1]->isLocked());
    // A locked item that was never bought gets no saved entry: having no key already means locked.
    EXPECT_FALSE(PrefsStore::HasKey("item1"));
    ASSERT_TRUE(items[1]->UIObject);
    EXPECT_EQ(items[1]->UIObject->PriceText->text, "500");
    EXPECT_TRUE(items[1]->UIObject->LockIconElemennt->gameObject().activeSelf());
    EXPECT_FALSE(items[0]->UIObject->PriceText->gameObject().activeSelf());
    EXPECT_EQ(items[1]->UIObject->GetComponent<engine::Image>()->color, items[1]->UIObject->LockedColor);
    EXPECT_TRUE(items[0]->gameObject().activeSelf());
    EXPECT_EQ(list->GetCurrentIndex(), 0);
}

TEST_F(SelectionManagerTest, ShowingAnUnlockedItemSelectsItEveryTimeAndALockedOneOffersTheBuy) {
    PrefsStore::SetBool("item2", false);  // bought before
    SelectionManager* list = List({0, 500, 700});
    // Item 0 is shown and unlocked at start, which already counts as one selection.
    EXPECT_EQ(selections, 1);
    // Showing a locked item changes the view and offers the purchase, but neither the saved index
    // nor the selection count moves.
    items[1]->UIObject->OnSelect();
    EXPECT_EQ(PrefsStore::GetInt("selectiontest"), 0) << "a locked item is shown, not selected";
    EXPECT_TRUE(list->PurchaseUi->activeSelf());
    EXPECT_FALSE(selectButton->interactable);
    EXPECT_FALSE(items[0]->gameObject().activeSelf());
    EXPECT_TRUE(items[1]->gameObject().activeSelf());
    items[2]->UIObject->OnSelect();
    EXPECT_EQ(PrefsStore::GetInt("selectiontest"), 2);
    EXPECT_FALSE(list->PurchaseUi->activeSelf());
    EXPECT_TRUE(selectButton->interactable);
    items[2]->UIObject->OnSelect();
    // One selection from the start plus two from item 2. Pressing the same unlocked item again
    // raises the event again, while the locked item added nothing.
    EXPECT_EQ(selections, 3);
}

TEST_F(SelectionManagerTest, TheStoredSelectionIsShownOnlyWhenAskedAndAnOutOfRangeOneFallsBack) {
    PrefsStore::SetBool("item1", false);
    PrefsStore::SetInt("selectiontest", 1);
    // EnableSelected is off here, so the stored 1 is ignored and the list opens on item 0. Showing
    // that unlocked item saves it in turn, which replaces the 1.
    EXPECT_EQ(List({0, 500})->GetCurrentIndex(), 0);
    EXPECT_EQ(PrefsStore::GetInt("selectiontest"), 0) << "item 0 is shown unlocked, so it is selected";

    engine::Engine::Get().Reset();
    items.clear();
    PrefsStore::SetBool("item1", false);
    // The first list has overwritten the selection with 0, so it must be stored again before the
    // second one is built.
    PrefsStore::SetInt("selectiontest", 1);
    EXPECT_EQ(List({0, 500}, [](SelectionManager& l) { return l.EnableSelected = true; })->GetCurrentIndex(), 1);

    engine::Engine::Get().Reset();
    items.clear();
    // The list holds indexes 0 and 1 only, so 9 falls back to item 0 and leaves a log line instead
    // of indexing past the end.
    PrefsStore::SetInt("selectiontest", 9);
    EXPECT_EQ(List({0, 500}, [](SelectionManager& l) { return l.EnableSelected = true; })->GetCurrentIndex(), 0);
    EXPECT_TRUE(log->ContainsSubstring("the saved selection 9 is not in the list"));
}

TEST_F(SelectionManagerTest, TheBuyButtonPaysOrShowsTheShortNoteEvenWithNoBalanceSaved) {
    SelectionManager* list = List({0, 500});
    items[1]->UIObject->OnSelect();
    // UnlockObject takes no argument and works on the item being shown, so item 1 has to be opened
    // first. With no saved balance the purchase is treated as too expensive.
    list->UnlockObject();  // nothing ever earned
    EXPECT_TRUE(list->notEnoughMoney->activeSelf());
    EXPECT_TRUE(items[1]->isLocked());
    AssetsManagers::Set(Assets::Money, 500);
    list->UnlockObject();
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 0);
    EXPECT_FALSE(items[1]->isLocked());
    EXPECT_EQ(PrefsStore::GetString("item1"), "false");
    // A successful purchase also selects the item, so the saved index moves from 0 to 1 without
    // another press.
    EXPECT_EQ(PrefsStore::GetInt("selectiontest"), 1);
    EXPECT_FALSE(list->PurchaseUi->activeSelf());
}

TEST_F(SelectionManagerTest, AutoUnlockWithoutDeductionIsForThisVisitOnly) {
    AssetsManagers::Set(Assets::Money, 600);
    // The chained assignment turns on both options. A balance of 600 covers the item at 500 but
    // not the one at 900, so only the first opens.
    List({0, 500, 900}, [](SelectionManager& l) { return l.EnableAutoUnlock = l.DisableDeduction = true; });
    EXPECT_FALSE(items[1]->isLocked());
    EXPECT_TRUE(items[2]->isLocked());
    // The unlock lives in the item object alone. With no key saved and no money taken, it has to
    // be worked out again at the next start.
    EXPECT_FALSE(PrefsStore::HasKey("item1"));
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 600);
}

TEST_F(SelectionManagerTest, AutoUnlockWithDeductionPaysAgainOnEveryStart) {
    AssetsManagers::Set(Assets::Money, 1200);
    List({0, 500}, [](SelectionManager& l) { return l.EnableAutoUnlock = true; });
    // The first start takes 500 from 1200 and, unlike the free variant, saves the unlock.
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 700);
    EXPECT_EQ(PrefsStore::GetString("item1"), "false");
    // Resetting the engine drops the scene but keeps the saved values, so the second start sees
    // 700 and the flag "false". It still takes 500 and leaves 200.
    engine::Engine::Get().Reset();
    items.clear();
    List({0, 500}, [](SelectionManager& l) { return l.EnableAutoUnlock = true; });
    EXPECT_EQ(AssetsManagers::Get(Assets::Money), 200) << "paid again for an item already unlocked";
}

}  // namespace
