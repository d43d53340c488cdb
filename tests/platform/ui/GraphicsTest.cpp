/*
 * Checks what rich text, images, sprite files and canvases compute, without comparing any drawn
 * pixels. The markup tests are table-driven: a markup string goes through the parser, and the
 * plain text and style runs that come out are matched against a row of expected values. The
 * fixture tests build objects in a headless scene, write their fields and read back the derived
 * result, such as a draw rect, a scale factor or a draw order. Many steps build on the state left
 * by the step before, so the order of statements inside a test matters.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Sprite.h"

using namespace engine;

namespace {

// --- Rich text ----------------------------------------------------------------------------

struct RunSpec {
    // The expected text of one run. Later fields keep their defaults when a row leaves them out,
    // so {"plain"} means an unstyled run.
    std::string text;
    bool hasColor = false;
    // Compared only when hasColor is set; rows without a colour pass {} here just to reach the
    // fields after it.
    Color color{};
    bool bold = false;
    bool italic = false;
    // Zero stands for a run with no size tag around it.
    float size = 0;
};

// One row of the table: the input, the text left once tags are removed, and the runs that should
// cover that text in order.
struct MarkupCase {
    const char* markup;
    const char* plain;
    std::vector<RunSpec> runs;
};

// The case's markup names it in the test list.
void PrintTo(const MarkupCase& c, std::ostream* os) { *os << '"' << c.markup << '"'; }

constexpr Color kGreen4A{0x4A / 255.0f, 0xB0 / 255.0f, 0x5F / 255.0f, 1};

class UiRichTextTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(UiRichTextTest, ParsesIntoPlainTextAndRuns) {
    const MarkupCase& c = GetParam();
    RichText::Parsed p = RichText::Parse(c.markup);
    EXPECT_EQ(p.plain, c.plain);
    // This has to be an ASSERT: the loop below indexes the parsed runs by the expected count, so a
    // shorter result would be read past its end.
    ASSERT_EQ(p.runs.size(), c.runs.size());
    for (std::size_t i = 0; i < c.runs.size(); ++i) {
        SCOPED_TRACE(i);
        const RichText::Run& r = p.runs[i];
        const RunSpec& e = c.runs[i];
        // A run's start and length index the plain text, not the markup. For "<<b>x</b>" the plain
        // text is "<x", so the bold run is start 1, length 1.
        EXPECT_EQ(p.plain.substr(r.start, r.length), e.text);
        EXPECT_EQ(r.hasColor, e.hasColor);
        if (e.hasColor) {
            // Colour channels come from dividing bytes by 255, so they are compared with a small
            // tolerance instead of exactly.
            EXPECT_NEAR(r.color.r, e.color.r, 1e-6f);
            EXPECT_NEAR(r.color.g, e.color.g, 1e-6f);
            EXPECT_NEAR(r.color.b, e.color.b, 1e-6f);
            EXPECT_NEAR(r.color.a, e.color.a, 1e-6f);
        }
        EXPECT_EQ(r.bold, e.bold);
        EXPECT_EQ(r.italic, e.italic);
        EXPECT_EQ(r.size, e.size);
    }
}

// Closing a tag brings back the style around it. In the nested colour row "a" is red, "b" is green
// with alpha 0x80 (128 / 255), "c" is red again after the inner close, and "d" has no colour. Tags
// that are unknown, badly valued, unmatched or unfinished stay in the plain text as ordinary
// characters, and they do not split the run they stand in.
INSTANTIATE_TEST_SUITE_P(
    UiMarkup, UiRichTextTest,
    ::testing::Values(
        MarkupCase{"", "", {}}, MarkupCase{"plain", "plain", {{"plain"}}},
        // The job tile's line, with quoted colour values.
        MarkupCase{"FROM: <color=\"#4AB05F\"> Berlin</color> - TO: <color=\"#4AB05F\"> Paris</color>",
                   "FROM:  Berlin - TO:  Paris",
                   {{"FROM: "}, {" Berlin", true, kGreen4A}, {" - TO: "}, {" Paris", true, kGreen4A}}},
        MarkupCase{"<color=red>a<color=#00ff0080>b</color>c</color>d",
                   "abcd",
                   {{"a", true, {1, 0, 0, 1}}, {"b", true, {0, 1, 0, 128 / 255.0f}}, {"c", true, {1, 0, 0, 1}}, {"d"}}},
        MarkupCase{
            "<b>bold <i>both</i></b> <size=48>big</size>",
            "bold both big",
            {{"bold ", false, {}, true}, {"both", false, {}, true, true}, {" "}, {"big", false, {}, false, false, 48}}},
        MarkupCase{"<COLOR=#FFF>x</COLOR>", "x", {{"x", true, {1, 1, 1, 1}}}},
        // Not markup: stays as typed.
        MarkupCase{"1 < 2 and 3 > 2", "1 < 2 and 3 > 2", {{"1 < 2 and 3 > 2"}}},
        MarkupCase{"<color=nope>x</color>", "<color=nope>x</color>", {{"<color=nope>x</color>"}}},
        MarkupCase{"</b>x<u>y</u>", "</b>x<u>y</u>", {{"</b>x<u>y</u>"}}},
        MarkupCase{"<size=-3>x", "<size=-3>x", {{"<size=-3>x"}}}, MarkupCase{"a <b", "a <b", {{"a <b"}}},
        MarkupCase{"<<b>x</b>", "<x", {{"<"}, {"x", false, {}, true}}},
        // Left open: runs to the end.
        MarkupCase{"<i>open", "open", {{"open", false, {}, false, true}}},
        // Empty styled spans leave no run; equal neighbours merge.
        MarkupCase{"a<b></b>b<color=red></color>c", "abc", {{"abc"}}}));

TEST(UiRichTextColor, ParsesHexFormsAndNames) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("#4AB05F", c));
    EXPECT_NEAR(c.g, 0xB0 / 255.0f, 1e-6f);
    // Single quotes are stripped, and each digit of the short form is doubled, so the fourth digit
    // "a" becomes alpha 0xAA.
    EXPECT_TRUE(RichText::ParseColor("'#f00a'", c));
    EXPECT_NEAR(c.a, 0xAA / 255.0f, 1e-6f);
    // Colour names match whatever their case; orange has a green channel of 165.
    EXPECT_TRUE(RichText::ParseColor("Orange", c));
    EXPECT_NEAR(c.g, 165 / 255.0f, 1e-6f);
    // These must be refused: an empty value, digit counts that fit no form, digits that are not
    // hex, a word that merely begins with a colour name, and an opening quote with no closing one.
    for (const char* bad : {"", "#", "#12", "#12345", "#GGGGGG", "reddish", "\"#fff"})
        EXPECT_FALSE(RichText::ParseColor(bad, c)) << bad;
}

class UiGraphicsTest : public uitest::UIFixture {};

TEST_F(UiGraphicsTest, TextParsedFollowsTextAndRichTextFlag) {
    GameObject* go = scene().CreateGameObject<RectTransform>("label");
    auto* t = go->AddComponent<Text>();
    // The text and the flag are plain fields with no setter to announce a change, so PlainText()
    // has to notice by itself that its source differs from the last call.
    t->text = "<b>Go</b>";
    EXPECT_EQ(t->PlainText(), "Go");
    t->text = "<b>Stop</b>";
    EXPECT_EQ(t->PlainText(), "Stop");
    t->richText = false;
    EXPECT_EQ(t->PlainText(), "<b>Stop</b>");
    // With rich text off the tags are ordinary characters, so the entire string forms a single
    // run.
    ASSERT_EQ(t->Parsed().runs.size(), 1u);
}

// --- Image --------------------------------------------------------------------------------

TEST_F(UiGraphicsTest, FillAmountIsClampedAndDrivesTheDrawnRect) {
    // The bar is 200 x 40 and centred on its pivot, so its full rect spans -100..100 by -20..20.
    // The rects below are in that local space.
    Canvas* canvas = MakeCanvas();
    Image* bar = UIFactory::CreateImage(canvas->transform(), "Fuel", Sprite::Rectangle("bar"),
                                        UIPlace::At({0.5f, 0.5f}, {0, 0}, {200, 40}));
    struct Case {
        float in, out;
    };
    // NaN has to land on 0 because it fails ordinary comparisons and could slip through a simple
    // clamp. The 0.25 case must stay last: the draw rect checks after the loop use the fill it
    // leaves behind.
    for (Case c : {Case{0.5f, 0.5f}, Case{-1, 0}, Case{2, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 0},
                   Case{std::numeric_limits<float>::infinity(), 1}, Case{0.25f, 0.25f}}) {
        bar->SetFillAmount(c.in);
        EXPECT_EQ(bar->fillAmount(), c.out) << c.in;
    }

    EXPECT_EQ(bar->DrawRect(), (Rect{-100, -20, 200, 40}));  // Simple: the fill is not applied
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // A quarter of the 200 width is 50, measured from the left edge at -100.
    EXPECT_EQ(bar->DrawRect(), (Rect{-100, -20, 50, 40}));
    bar->fillOrigin = Image::OriginRight;
    // From the right the same 50 units end at x = 100, so the rect starts at 50.
    EXPECT_EQ(bar->DrawRect(), (Rect{50, -20, 50, 40}));
    bar->fillMethod = Image::FillMethod::Vertical;
    bar->fillOrigin = Image::OriginBottom;
    // A vertical fill keeps the full width and takes a quarter of the height: 40 * 0.25 = 10,
    // rising from the bottom edge at -20.
    EXPECT_EQ(bar->DrawRect(), (Rect{-100, -20, 200, 10}));
}

TEST_F(UiGraphicsTest, PreserveAspectFitsTheSpriteInsideTheRect) {
    Canvas* canvas = MakeCanvas();
    Sprite icon = Sprite::File("ui/icons/truck.png", {100, 50});
    Image* img =
        UIFactory::CreateImage(canvas->transform(), "Icon", icon, UIPlace::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
    img->preserveAspect = true;
    // A 100 x 50 sprite in a 100 x 100 rect is limited by width, so it keeps its size and is
    // centred vertically, with y from -25 to 25.
    EXPECT_EQ(img->DrawRect(), (Rect{-50, -25, 100, 50}));
    // Replaces the 100 x 100 size with the sprite's own 100 x 50.
    img->SetNativeSize();
    EXPECT_EQ(static_cast<RectTransform&>(img->transform()).sizeDelta(), (Vector2{100, 50}));
}

TEST_F(UiGraphicsTest, SpriteFilesMustStayInsideAssets) {
    struct Case {
        const char* path;
        bool ok;
    };
    // Two dots are refused only as a whole path segment, so "a..b/c.png" passes while "ui/.." does
    // not. Absolute paths, drive letters, backslashes and the empty path are refused as well.
    for (Case c : {Case{"ui/button.png", true}, Case{"a..b/c.png", true}, Case{"", false}, Case{"/etc/passwd", false},
                   Case{"../secret.png", false}, Case{"ui/../../x.png", false}, Case{"ui\\x.png", false},
                   Case{"C:/x.png", false}, Case{"ui/..", false}}) {
        EXPECT_EQ(Sprite::IsSafeAssetPath(c.path), c.ok) << c.path;
    }
    Sprite refused = Sprite::File("../secret.png");
    // A refused path yields a sprite that tests false and leaves a log message; it does not throw.
    EXPECT_FALSE(refused);
    EXPECT_TRUE(log->ContainsSubstring("Sprite file refused"));
    Sprite ok = Sprite::File("ui/icons/fuel.png");
    EXPECT_EQ(ok.kind, SpriteKind::File);
    // The sprite is named after the file, without folder or extension.
    EXPECT_EQ(ok.name, "fuel");
}

// --- Canvas scaler and drawing order ------------------------------------------------------

TEST_F(UiGraphicsTest, CanvasScalerModesAndDegenerateScreens) {
    GameObject* go = scene().CreateGameObject<RectTransform>("c");
    auto* s = go->AddComponent<CanvasScaler>();
    EXPECT_EQ(s->ComputeScale(1280, 720), 1.0f);  // constant pixel size by default
    s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    s->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // Both axes give the same ratio here: 1280 / 1920 and 720 / 1080 are each 2/3.
    EXPECT_NEAR(s->ComputeScale(1280, 720), 2.0f / 3.0f, 1e-6f);
    // The axis ratios are 3840 / 1920 = 2 and 1080 / 1080 = 1. Expand takes the smaller and
    // Shrink, below, the larger.
    EXPECT_NEAR(s->ComputeScale(3840, 1080), 1.0f, 1e-6f);
    s->screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_NEAR(s->ComputeScale(3840, 1080), 2.0f, 1e-6f);
    s->screenMatchMode = CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    s->matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(s->ComputeScale(3840, 540), 1.0f, 1e-5f);  // 2x wide, 0.5x tall: the log blend is 1x
    // A zero screen dimension or a zero reference resolution has no usable ratio, so the scale
    // falls back to 1 instead of becoming zero or infinite.
    EXPECT_EQ(s->ComputeScale(0, 720), 1.0f);
    s->referenceResolution = {0, 0};
    EXPECT_EQ(s->ComputeScale(1280, 720), 1.0f);
}

TEST_F(UiGraphicsTest, CanvasScaleFollowsItsScalerWhateverTheOrderOfEvents) {
    Screen::SetActualSize(1280, 720);
    constexpr float kScaled = 2.0f / 3.0f;  // expand from 1920 x 1080
    // The mode fields are written after AddComponent returns, so a canvas that already exists must
    // pick up these later writes and not just the scaler's arrival.
    auto addScaler = [](GameObject* go) {
        auto* s = go->AddComponent<CanvasScaler>();
        s->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
        s->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
        return s;
    };

    GameObject* scalerFirst = scene().CreateGameObject<RectTransform>("scaler first");
    addScaler(scalerFirst);
    EXPECT_NEAR(scalerFirst->AddComponent<Canvas>()->scaleFactor(), kScaled, 1e-6f);

    GameObject* canvasFirst = scene().CreateGameObject<RectTransform>("canvas first");
    auto* canvas = canvasFirst->AddComponent<Canvas>();
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    CanvasScaler* scaler = addScaler(canvasFirst);
    EXPECT_NEAR(canvas->scaleFactor(), kScaled, 1e-6f);
    // A disabled scaler counts as no scaler, so the canvas goes back to 1.
    scaler->SetEnabled(false);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);
    scaler->SetEnabled(true);
    canvasFirst->SetActive(false);  // an inactive canvas keeps its scale
    EXPECT_NEAR(canvas->scaleFactor(), kScaled, 1e-6f);
    canvasFirst->SetActive(true);
    Destroy(scaler);
    // Destruction is given a frame to take effect before the scale is read again.
    Frames(1);
    EXPECT_EQ(canvas->scaleFactor(), 1.0f);

    // A scaler added while the canvas's object is inactive counts at once and after waking.
    canvasFirst->SetActive(false);
    addScaler(canvasFirst);
    EXPECT_NEAR(canvas->scaleFactor(), kScaled, 1e-6f);
    canvasFirst->SetActive(true);
    EXPECT_NEAR(canvas->scaleFactor(), kScaled, 1e-6f);

    // Both built on an inactive object, then woken together.
    GameObject* built = scene().CreateGameObject<RectTransform>("built inactive");
    built->SetActive(false);
    auto* late = built->AddComponent<Canvas>();
    addScaler(built);
    EXPECT_NEAR(late->scaleFactor(), kScaled, 1e-6f);
    built->SetActive(true);
    EXPECT_NEAR(late->scaleFactor(), kScaled, 1e-6f);
    Destroy(built);
    Frames(1);
}

// Roots sort by sortingOrder: menu 1, hud 5, popup 9. The nested canvas does not override sorting,
// so it is left out of the list and belongs to the menu's root.
TEST_F(UiGraphicsTest, SortingRootsInOrderAndNestedCanvasesRideAlong) {
    Canvas* hud = MakeCanvas("Hud", 5);
    Canvas* menu = MakeCanvas("Menu", 1);
    RectTransform* panel = UIFactory::CreateRect(menu->transform(), "Panel");
    auto* nested = panel->gameObject().AddComponent<Canvas>();
    RectTransform* popupRect = UIFactory::CreateRect(menu->transform(), "Popup");
    auto* popup = popupRect->gameObject().AddComponent<Canvas>();
    popup->overrideSorting = true;
    popup->sortingOrder = 9;

    std::vector<Canvas*> order;
    // The call replaces what the vector held, which is why the same one can be passed again below.
    Canvas::GetDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{menu, hud, popup}));
    EXPECT_FALSE(nested->isSortingRoot());
    EXPECT_EQ(nested->rootCanvas(), menu);

    menu->SetEnabled(false);  // hides the override canvas under it too
    Canvas::GetDrawOrder(order);
    EXPECT_EQ(order, (std::vector<Canvas*>{hud}));
    // Deactivating the object removes its canvas from the order just as disabling the component
    // does.
    hud->gameObject().SetActive(false);
    Canvas::GetDrawOrder(order);
    EXPECT_TRUE(order.empty());
}

}  // namespace
