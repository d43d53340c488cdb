/*
 * Checks how scenes are built, swapped and searched, and when components wake during that. The
 * fixture registers small scenes whose builders queue stages; a load runs the stages, then makes
 * the scene active and wakes its objects. Marker records how often it woke and which setting it
 * saw, which shows whether Awake came after the builder had finished. The build list is shared
 * static state, so it is cleared around each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "support/HeadlessScene.h"

using namespace engine;

namespace {

struct Marker : Component {
    int awakes = 0;
    int setting = 0;
    // Starts at -1 so that a Marker that never woke differs from one that woke with the default
    // setting of 0.
    int settingSeenInAwake = -1;
    void Awake() override {
        ++awakes;
        settingSeenInAwake = setting;
    }
};

class SceneTest : public testsupport::HeadlessScene {
protected:
    void SetUp() override {
        HeadlessScene::SetUp();
        SceneManager::ClearBuild();
        // The setting is written after AddComponent, so a Marker sees 7 in Awake only if waking is
        // held back until the build is done.
        SceneManager::AddToBuild(0, "Zero", [](SceneBuild& b) {
            b.Stage(1, [&s = b.scene] { s.CreateGameObject("zero")->AddComponent<Marker>()->setting = 7; });
        });
        SceneManager::AddToBuild(1, "One", [](SceneBuild& b) {
            // Four stages of equal weight give a background load four even steps of progress. The
            // index is captured by value because the stages run after this loop has moved on.
            for (int i = 0; i < 4; ++i)
                b.Stage(1, [&s = b.scene, i] { s.CreateGameObject("one-" + std::to_string(i)); });
        });
    }
    void TearDown() override {
        SceneManager::ClearBuild();
        HeadlessScene::TearDown();
    }
};

}  // namespace

TEST_F(SceneTest, LoadSceneReplacesTheSceneAtTheEndOfTheFrameAndAwakensWithSettingsInPlace) {
    // A Ref tests false once its object is destroyed, so it can be checked after the load where a
    // raw pointer could not.
    Ref<GameObject> old(Create("old"));
    SceneManager::LoadScene("Zero");
    // The scene the fixture starts with is not in the build list, hence index -1.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1) << "not before the frame ends";
    Frames(1);
    EXPECT_FALSE(old);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
    auto* m = FindObjectOfType<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->awakes, 1);
    EXPECT_EQ(m->settingSeenInAwake, 7);
}

TEST_F(SceneTest, BackgroundLoadReportsProgressAndWaitsAtNinetyPercentForActivation) {
    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    std::vector<float> seen;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        seen.push_back(op->progress());
    }
    // The first frame reports 0, then each of the four stages adds a quarter of 0.9, which is
    // 0.225. Progress then holds at 0.9 until activation is allowed.
    const std::vector<float> expected{0, 0.225f, 0.45f, 0.675f, 0.9f, 0.9f, 0.9f, 0.9f};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-6f) << "frame " << i;
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "One");
    EXPECT_EQ(SceneManager::GetActiveScene().RootTransforms().size(), 4u);
}

TEST_F(SceneTest, UnknownSceneIsAnErrorAndNothingChanges) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene(9);
    Frames(1);
    // One error for the unknown name and one for the unknown index.
    EXPECT_EQ(log->CountLevel(LogLevel::Error), 2);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), -1);
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsAnObjectAcrossLoadsAndFindSeesBoth) {
    GameObject* keeper = Create("keeper");
    keeper->AddComponent<Marker>();
    GameObject* child = Create("child", &keeper->transform());
    DontDestroyOnLoad(child);  // the whole root moves
    SceneManager::LoadScene(0);
    Frames(2);
    ASSERT_TRUE(Ref<GameObject>(keeper));
    EXPECT_EQ(&keeper->scene(), &Engine::Get().PersistentScene());
    auto all = FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->gameObject().name, "zero") << "the active scene comes first";
    EXPECT_EQ(all[1]->gameObject().name, "keeper");
    // Without the argument the search skips inactive objects; passing true includes them.
    keeper->SetActive(false);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(SceneTest, PrefabInstancesAreFreshCopiesAndPeekIsInactiveOutsideTheScenes) {
    // The builder runs anew for each instance and returns the root. As in a scene build, the
    // setting comes after AddComponent, yet Awake must see it.
    Prefab blip("Blip", [](Scene& s, Transform* parent) {
        GameObject* root = s.CreateGameObject("Blip", parent);
        root->AddComponent<Marker>()->setting = 3;
        s.CreateGameObject("Icon", &root->transform());
        return root;
    });
    GameObject* a = Instantiate(blip, {1, 2, 3}, Quaternion::identity());
    GameObject* b = Instantiate(blip, &a->transform());
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(a->GetComponent<Marker>()->settingSeenInAwake, 3);
    EXPECT_NE(a->transform().Find("Icon"), nullptr);

    GameObject* peeked = blip.Peek();
    ASSERT_NE(peeked, nullptr);
    EXPECT_EQ(peeked, blip.Peek()) << "one template instance";
    EXPECT_FALSE(peeked->activeInHierarchy());
    // The template is built but not woken, so its fields can be read without any callback having
    // run.
    EXPECT_EQ(peeked->GetComponent<Marker>()->awakes, 0);
    EXPECT_EQ(peeked->GetComponent<Marker>()->setting, 3);
    // Only a and b are counted, even with inactive objects included, because the template belongs
    // to no searched scene.
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 2u);
}

TEST_F(SceneTest, AnObjectThatMovesItselfToThePersistentSceneInAwakeSkipsNoNeighbour) {
    struct Keeper : Component {
        // Leaves the scene's root list while that scene is waking its objects. A plain walk by
        // index would then step over "next", which moves into the freed place.
        void Awake() override { DontDestroyOnLoad(&gameObject()); }
    };
    SceneManager::AddToBuild(5, "Five", [](SceneBuild& b) {
        b.Stage(1, [&s = b.scene] {
            s.CreateGameObject("keeper")->AddComponent<Keeper>();
            s.CreateGameObject("next")->AddComponent<Marker>();
        });
    });
    SceneManager::LoadScene(5);
    Frames(1);
    auto* m = FindObjectOfType<Marker>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->awakes, 1);
}

TEST_F(SceneTest, AnObjectKeptAcrossLoadsWhileItsSceneIsBuiltWakesWhenThatSceneGoesLive) {
    SceneManager::AddToBuild(6, "Six", [](SceneBuild& b) {
        b.Stage(1, [&s = b.scene] {
            GameObject* kept = s.CreateGameObject("kept");
            auto* m = kept->AddComponent<Marker>();
            // Moves the object out of the scene before that scene goes live. Its Awake must still
            // wait for the activation, or it would miss the setting written on the next line.
            DontDestroyOnLoad(kept);
            m->setting = 9;  // the rest of the build still comes before any callback
            s.CreateGameObject("next")->AddComponent<Marker>();
        });
    });
    SceneManager::LoadScene(6);
    Frames(1);
    auto all = FindObjectsOfType<Marker>();
    ASSERT_EQ(all.size(), 2u);
    // The persistent scene is searched after the active one, so the kept object comes second. The
    // raw pointer stays valid over the next load because that load does not destroy persistent
    // objects.
    const Marker* kept = all[1];
    ASSERT_EQ(kept->gameObject().name, "kept");
    EXPECT_EQ(&kept->gameObject().scene(), &Engine::Get().PersistentScene());
    EXPECT_EQ(kept->awakes, 1);
    EXPECT_EQ(kept->settingSeenInAwake, 9);
    EXPECT_TRUE(kept->isActiveAndEnabled());
    SceneManager::LoadScene(0);
    Frames(1);
    EXPECT_EQ(kept->awakes, 1) << "woken once";
}

TEST_F(SceneTest, SendMessageReachesComponentsThatListen) {
    struct Listener : Component {
        std::string got;
        void OnMessage(std::string_view name, const std::any& arg) override {
            // any_cast throws if the argument is not exactly an int; the literal 5 sent below is
            // one.
            got = std::string(name) + "=" + std::to_string(std::any_cast<int>(arg));
        }
    };
    GameObject* go = Create("go");
    auto* l = go->AddComponent<Listener>();
    go->SendMessage("Hit", 5);
    EXPECT_EQ(l->got, "Hit=5");
}
