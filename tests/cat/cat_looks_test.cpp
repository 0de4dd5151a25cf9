// The cat's colour sets, foreign cat parts in close-ups, the dark tint, sweat and frost.
#include <fstream>

#include "cat/cat_freeze.hpp"
#include "cat/cat_sweat.hpp"
#include "cat_fixture.hpp"
#include "engine/core/scene/resources.hpp"
#include "engine/platform/png.hpp"
#include "engine/render/sprites/sprite.hpp"
#include "frame/things/detail_info.hpp"
#include "../support/temp_folder.hpp"

namespace {
// Colour sets on disk: art/<sheet>/sheet.json and a tiny picture per name.
void WriteSheet(const std::filesystem::path& art, const std::string& sheet, const std::vector<std::string>& names) {
    std::filesystem::create_directories(art / sheet);
    // The temporary stream closes at the end of the statement, so the JSON is on disk before
    // anything reads the sheet.
    std::ofstream(art / sheet / "sheet.json") << nlohmann::json{{"sprites", names}}.dump();
    Image img;
    img.width = img.height = 2;
    // 2 x 2 pixels at four bytes each make 16 bytes; 255 throughout is opaque white.
    img.rgba.assign(16, 255);
    for (const auto& n : names) Png::Save((art / sheet / (n + ".png")).string(), img);
}
}  // namespace

// Adds a temporary resource root with a normal and a green version of both cat sheets. The file
// names are the same in the two versions, which lets a colour change find a picture's twin by name
// alone.
class CatLooksTest : public CatTest {
protected:
    void SetUp() override {
        CatTest::SetUp();
        savedRoots_ = Resources::Roots();
        auto roots = savedRoots_;
        // The temporary folder goes after the existing roots, and the untouched list is kept so
        // that TearDown can put it back.
        roots.push_back(folder.string());
        Resources::SetRoots(roots);
        auto art = folder / "art";
        WriteSheet(art, "cat_parts_normal", {"cat_parts_normal_0", "cat_parts_normal_2"});
        WriteSheet(art, "cat_parts_b_normal", {"katze-b_sheet_1"});
        WriteSheet(art, "cat_parts_looksgreen", {"cat_parts_normal_0", "cat_parts_normal_2"});
        WriteSheet(art, "cat_parts_b_looksgreen", {"katze-b_sheet_1"});
        // This sheet has no green version, so its pictures have nothing to be swapped for.
        WriteSheet(art, "elsewhere", {"lamp", "cat_parts_normal_0"});
    }
    void TearDown() override {
        // The world is cleared while the temporary root is still set, and only then are the old
        // roots restored.
        CatTest::TearDown();
        Resources::SetRoots(savedRoots_);
    }
    // Gives null for an object without a renderer, so callers pass transforms made by Part.
    SpriteRenderer* Sr(Transform* t) { return t->gameObject()->GetComponent<SpriteRenderer>(); }
    TempFolder folder{"catlooks"};
    std::vector<std::string> savedRoots_;
};

TEST_F(CatLooksTest, ChangeColorSwapsByNameAndKeepsUnmatchedPictures) {
    Build();
    // The head's first child is the left eye, the first part that Build hangs on it.
    Sr(cat->liveHead->GetChild(0))->sprite = Sprite::Get("cat_parts_normal/cat_parts_normal_0");
    Sr(cat->liveMouth)->sprite = Sprite::Get("cat_parts_b_normal/katze-b_sheet_1");
    Sr(cat->liveNose)->sprite = Sprite::Get("elsewhere/lamp");
    Sr(cat->deadMouth)->sprite = Sprite::Get("cat_parts_normal/cat_parts_normal_2");
    // A part without a picture has to come through the change still empty.
    Sr(cat->liveEarL)->sprite = nullptr;
    cat->hearts[0]->GetComponent<SpriteRenderer>()->sprite = Sprite::Get("cat_parts_normal/cat_parts_normal_0");
    Nurse::time = 100;
    cat->ChangeColor("looksgreen");
    EXPECT_EQ(Progress::catColor, "looksgreen");
    EXPECT_TRUE(Log::Has(Log::Level::Info, "CAT", "change color looksgreen"));
    // A sprite's name is its sheet and its picture: the sheet half changes and the picture half
    // stays.
    EXPECT_EQ(Sr(cat->liveHead->GetChild(0))->sprite->name, "cat_parts_looksgreen/cat_parts_normal_0");
    EXPECT_EQ(Sr(cat->liveMouth)->sprite->name, "cat_parts_b_looksgreen/katze-b_sheet_1");
    EXPECT_EQ(Sr(cat->deadMouth)->sprite->name, "cat_parts_looksgreen/cat_parts_normal_2");
    EXPECT_EQ(Sr(cat->liveNose)->sprite->name, "elsewhere/lamp");
    EXPECT_EQ(Sr(cat->liveEarL)->sprite, nullptr);
    // Inactive heart templates are not drawn, so they keep their picture.
    EXPECT_EQ(cat->hearts[0]->GetComponent<SpriteRenderer>()->sprite->name, "cat_parts_normal/cat_parts_normal_0");
    // The same colour again swaps without change.
    cat->ChangeColor("looksgreen");
    EXPECT_EQ(Sr(cat->deadMouth)->sprite->name, "cat_parts_looksgreen/cat_parts_normal_2");
}

// No sheet is written for this colour, so the lookup finds no twin and the old picture has to stay
// rather than become null.
TEST_F(CatLooksTest, AMissingColourSetLeavesEveryPicture) {
    Build();
    Sr(cat->deadMouth)->sprite = Sprite::Get("cat_parts_normal/cat_parts_normal_2");
    cat->ChangeColor("nosuchcolour");
    EXPECT_EQ(Sr(cat->deadMouth)->sprite->name, "cat_parts_normal/cat_parts_normal_2");
}

TEST_F(CatLooksTest, CloseUpWithoutCatPartsOnlyLogs) {
    Build();
    cat->ColorForeignParts();
    // The two spaces at the end belong to the expected text and must not be trimmed.
    EXPECT_TRUE(Log::Has(Log::Level::Info, "CAT", "no cat parts here  "));
}

TEST_F(CatLooksTest, CatPartsInTheOpenCloseUpTakeTheColour) {
    Build();
    GameObject* frame = world.CreateObject("frame");
    // No frame runs after this load, so the nurse's creation does not run and she serves only to
    // hold the open close-up.
    world.BeginLoad();
    auto* n = frame->AddComponent<Nurse>();
    world.EndLoad();
    cat->nurse = n;
    GameObject* view = world.CreateObject("paw view");
    view->AddComponent<DetailInfo>()->hasCatParts = true;
    GameObject* paw = world.CreateObject("paw", view->transform);
    // The paw is inactive and is still expected to change, unlike the inactive heart template in
    // the colour test.
    paw->SetActive(false);
    auto* pawSr = paw->AddComponent<SpriteRenderer>();
    pawSr->sprite = Sprite::Get("cat_parts_b_normal/katze-b_sheet_1");
    auto* otherSr = world.CreateObject("other", view->transform)->AddComponent<SpriteRenderer>();
    otherSr->sprite = Sprite::Get("cat_parts_normal/cat_parts_normal_0");
    n->activeDetail = view;
    Progress::catColor = "looksgreen";
    Nurse::detailLayer = 2;  // the first layer's view is not the one in front
    cat->ColorForeignParts();
    EXPECT_EQ(pawSr->sprite->name, "cat_parts_b_normal/katze-b_sheet_1");
    Nurse::detailLayer = 1;
    cat->ColorForeignParts();
    EXPECT_EQ(pawSr->sprite->name, "cat_parts_b_looksgreen/katze-b_sheet_1");
    // This picture has a green twin too, yet it stays: in a close-up only the picture from the b
    // sheet is expected to change.
    EXPECT_EQ(otherSr->sprite->name, "cat_parts_normal/cat_parts_normal_0");
    // The close-up is closed by hand, so teardown does not run with a view still marked as open.
    n->activeDetail = nullptr;
    Nurse::detailLayer = 0;
}

TEST_F(CatLooksTest, DarkenTintsBothBodiesInactivePartsIncluded) {
    Build();
    // Switched off on purpose: a tint that skipped inactive parts would leave this one at its old
    // colour when it is shown again.
    cat->liveMouth->gameObject()->SetActive(false);
    cat->Darken(true);
    EXPECT_TRUE(cat->isDark);
    EXPECT_EQ(Sr(cat->liveMouth)->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Sr(cat->deadEyeL)->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    cat->Darken(false);
    EXPECT_EQ(Sr(cat->liveMouth)->color, Color::white());
}

// Drops need temp·tempActiveF above 0.5; frost needs cold that reaches the cat.
struct WeatherCase {
    // A temp of 0 is cold, 0.5 neutral and 1 hot; active is how much of it reaches the cat. Hot
    // and half open gives 1 * 0.5 = 0.5, which is not above the limit, so no drop forms; fully
    // open gives 1 and it does.
    const char* name;
    float temp, active;
    bool sweat, frost;
};
class CatWeatherTest : public CatLooksTest, public ::testing::WithParamInterface<WeatherCase> {};

TEST_P(CatWeatherTest, SweatAndFrost) {
    const WeatherCase& c = GetParam();
    Build();
    auto* drop = world.CreateObject("drop", cat->transform())->AddComponent<CatSweat>();
    GameObject* frostObject = world.CreateObject("frost", cat->transform());
    // The scale has to be set before CatFreeze is added, because the component brings it to zero
    // at once, as the check below shows.
    frostObject->transform->localScale = {2, 2, 1};
    frostObject->AddComponent<SpriteRenderer>();
    auto* frost = frostObject->AddComponent<CatFreeze>();
    EXPECT_EQ(frostObject->transform->localScale.x, 0);
    CatScript::temp = c.temp;
    CatScript::tempActiveF = c.active;
    float biggestDrop = 0;
    // 300 frames are five seconds. The largest drop is kept, since its size on the last frame
    // alone might miss a drop seen earlier.
    for (int i = 0; i < 300; ++i) {
        Idle(1);
        biggestDrop = std::max(biggestDrop, drop->transform()->localScale.x);
        float y = drop->transform()->localPosition.y;
        // The height is checked on every frame and in every weather, with a small margin at both
        // ends.
        EXPECT_GE(y, -0.1f);
        EXPECT_LE(y, 3.81f);
    }
    EXPECT_EQ(biggestDrop > 0.1f, c.sweat) << biggestDrop;
    EXPECT_EQ(frostObject->transform->localScale.x > 0.5f, c.frost);
    auto* frostSr = frostObject->GetComponent<SpriteRenderer>();
    // Opacity follows size: frost at half its full scale has an alpha of 0.5.
    EXPECT_NEAR(frostSr->color.a, frostObject->transform->localScale.x / frost->maxScale.x, 1e-5f);
}
// The last argument turns each case's name into a part of the test's name, so names must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cat, CatWeatherTest,
                         ::testing::Values(WeatherCase{"neutral", 0.5f, 1, false, false},
                                           WeatherCase{"hotHalfOpen", 1, 0.5f, false, false},
                                           WeatherCase{"hotFullyOpen", 1, 1, true, false},
                                           WeatherCase{"cold", 0, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
