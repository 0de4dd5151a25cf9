// Text and touch targets keep their floor on every device class, measured on the drawn
// picture: a line of the chat and a line of the encyclopedia's index stand at least as
// high as 13 pt type on the device (about 19 px on a phone's 720 rows, 10 px on a
// tablet's 768), an answer button is at least a finger wide and high (44 pt: 66 px on a
// phone, 36 px on a tablet), and so is a row of the index.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/objects/world.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprites/sprite_renderer.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text_view.hpp"
#include "frame/nurse/nurse.hpp"
#include "frame/things/thing_script.hpp"
#include "puzzles/computer/computer_controller.hpp"
#include "puzzles/tv/tv_controller.hpp"
#include "story/chat/app_cats_app.hpp"
#include "story/phone/app_button.hpp"
#include "story/phone/app_script.hpp"
#include "story/phone/phone_script.hpp"
#include "tests/support/drawn_run.hpp"
#include "tests/support/temp_folder.hpp"

namespace {
struct Device {
    const char* name;
    int textPx;    // the em of 13 pt type, as ascender top to descender bottom of a line
    int targetPx;  // 44 pt
};
const Device kDevices[] = {{"phone", 19, 66}, {"tall", 19, 66}, {"tablet", 10, 36}};

// A rectangle of the picture in pixels, rows counted from the top.
struct Box {
    int x0, y0, x1, y1;
};

// The screen rectangle of an object's local rectangle (lower left to upper right).
Box OnScreen(Transform* t, Vector2 lo, Vector2 hi, int height) {
    Camera* cam = Camera::main();
    Vector3 a = cam->WorldToScreenPoint(t->TransformPoint({lo.x, lo.y, 0}));
    Vector3 b = cam->WorldToScreenPoint(t->TransformPoint({hi.x, hi.y, 0}));
    return {int(std::min(a.x, b.x)), height - int(std::max(a.y, b.y)), int(std::max(a.x, b.x)),
            height - int(std::min(a.y, b.y))};
}

// The screen rectangle of an object's collider.
Box ColliderOnScreen(Transform* t, const BoxCollider2D* box, int height) {
    return OnScreen(t, box->offset - box->size * 0.5f, box->offset + box->size * 0.5f, height);
}

const uint8_t* Px(const Image& img, int x, int y) {
    x = std::clamp(x, 0, img.width - 1);
    y = std::clamp(y, 0, img.height - 1);
    return &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
}

// The tallest run of rows inside `box` that hold a pixel of the text's colour: the drawn
// height of its tallest line.
int TallestInkLine(const Image& img, Box box, unsigned ink) {
    int best = 0, run = 0;
    for (int y = box.y0; y <= box.y1; ++y) {
        bool any = false;
        for (int x = box.x0; x <= box.x1 && !any; ++x) any = DrawnRun::Distance(Px(img, x, y), ink) < 70;
        run = any ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The drawn width and height of a button: from a point outside it, inwards along the
// middle row and column to its outline's first ink.
std::pair<int, int> DrawnButton(const Image& img, Box around, unsigned ink) {
    const int cx = (around.x0 + around.x1) / 2, cy = (around.y0 + around.y1) / 2;
    auto firstInk = [&](int x, int y, int dx, int dy) {
        for (int i = 0; i < 400; ++i, x += dx, y += dy)
            if (DrawnRun::Distance(Px(img, x, y), ink) < 40) return std::pair{x, y};
        return std::pair{x, y};
    };
    int left = firstInk(around.x0, cy, 1, 0).first, right = firstInk(around.x1, cy, -1, 0).first;
    int top = firstInk(cx, around.y0, 0, 1).second, bottom = firstInk(cx, around.y1, 0, -1).second;
    return {right - left + 1, bottom - top + 1};
}

constexpr unsigned kInk = 0x3b2a2f, kLinkBlue = 0x0000ff;

class ReadableSizes : public ::testing::TestWithParam<Device> {};

// The room of a continued game with the phone up and one of its apps opened by its icon, as a
// tap on it does; null when the scene holds no phone.
PhoneScript* OpenApp(DrawnRun& run, Ref<AppScript> PhoneScript::*icon, int frames) {
    run.Steps(5);
    auto* phone = World::current().FindObjectOfType<PhoneScript>();
    if (!phone) return nullptr;
    phone->Show();
    run.Steps(40);
    ((*phone).*icon)->TouchMe();
    run.Steps(frames);
    return phone;
}

TEST_P(ReadableSizes, AChatLineAndAnAnswerButtonKeepTheirFloor) {
    const Device& d = GetParam();
    TempFolder temp(std::string("readable-chat-") + d.name);
    DrawnRun run(temp.path(), d.name, R"({ "hasSeenIntro": true })", {"--lang", "de"});
    ASSERT_TRUE(run.ok());
    PhoneScript* phone = OpenApp(run, &PhoneScript::catsAppScript, 40);
    ASSERT_NE(phone, nullptr);
    // Two lines, each with a letter above the x-height and one below the line.
    phone->GetMessage("catsapp", "Pimzel ging gleich los.");
    auto* chat = World::current().FindObjectOfType<App_CatsApp>();
    ASSERT_NE(chat, nullptr);
    chat->PutAnswerBtn("yes>x");
    run.Steps(60);

    TextView* line = nullptr;
    for (TextView* t : World::current().FindObjectsOfType<TextView>())
        if (t->text == "Pimzel ging gleich los.") line = t;
    AppButton* answer = nullptr;
    for (AppButton* b : World::current().FindObjectsOfType<AppButton>())
        if (b->type == "catsAppAnswer" && b->gameObject() != chat->answerButton.get()) answer = b;
    ASSERT_TRUE(line && answer);
    Vector2 answerSize = answer->GetComponent<BoxCollider2D>()->size, off = answer->GetComponent<BoxCollider2D>()->offset;
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);

    Box text = OnScreen(line->transform(), {0, 0}, {line->preferredWidth(), line->preferredHeight()}, shot.height);
    EXPECT_GE(TallestInkLine(shot, text, kInk), d.textPx) << "chat line at " << text.x0 << ", " << text.y0;

    Box hit = OnScreen(answer->transform(), off - answerSize * 0.5f, off + answerSize * 0.5f, shot.height);
    EXPECT_GE(hit.x1 - hit.x0, d.targetPx) << "the answer's touch area";
    EXPECT_GE(hit.y1 - hit.y0, d.targetPx) << "the answer's touch area";
    Box around{hit.x0 - 12, hit.y0 - 12, hit.x1 + 12, hit.y1 + 12};
    auto [w, h] = DrawnButton(shot, around, kInk);
    EXPECT_GE(w, d.targetPx) << "the answer as drawn";
    EXPECT_GE(h, d.targetPx) << "the answer as drawn";
}

TEST_P(ReadableSizes, AnEncyclopediaLineAndItsRowKeepTheirFloor) {
    const Device& d = GetParam();
    TempFolder temp(std::string("readable-pedia-") + d.name);
    DrawnRun run(temp.path(), d.name, R"({ "hasSeenIntro": true })", {"--lang", "en"});
    ASSERT_TRUE(run.ok());
    PhoneScript* phone = OpenApp(run, &PhoneScript::purrapediaAppScript, 60);
    ASSERT_NE(phone, nullptr);
    // "Quantum physics": open from the start, with letters above and below the line.
    GameObject* link = World::current().Find("UI/phone/Purrapedia/pedia/scroll/content/home/quantenphysik", true);
    ASSERT_NE(link, nullptr);
    auto* title = link->GetComponent<TextView>();
    auto* row = link->GetComponent<BoxCollider2D>();
    ASSERT_TRUE(title && row);
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);

    Box rowBox = ColliderOnScreen(link->transform, row, shot.height);
    EXPECT_GE(rowBox.y1 - rowBox.y0, d.targetPx) << "the row's touch area";
    EXPECT_GE(TallestInkLine(shot, rowBox, kLinkBlue), d.textPx) << "the title in its row at " << rowBox.x0 << ", "
                                                                 << rowBox.y0;
}

// At an article's end, scrolled as far as it goes: its see-also links are rows a finger
// high with titles as large as the index's, and the button to the printed edition is a
// finger high and lies whole on the phone's screen.
TEST_P(ReadableSizes, TheSeeAlsoLinksAndThePdfButtonKeepTheirFloorAndCanBeReached) {
    const Device& d = GetParam();
    TempFolder temp(std::string("readable-see-also-") + d.name);
    DrawnRun run(temp.path(), d.name,
                 R"({ "hasSeenIntro": true, "unlockedPurrapediaArticles": ["quantenphysik", "tarvok", "dualismus", "atom", "zufall"] })",
                 {"--lang", "en"});
    ASSERT_TRUE(run.ok());
    PhoneScript* phone = OpenApp(run, &PhoneScript::purrapediaAppScript, 60);
    ASSERT_NE(phone, nullptr);
    const std::string article = "UI/phone/Purrapedia/pedia/scroll/content/article/see also/";
    GameObject* link = World::current().Find("UI/phone/Purrapedia/pedia/scroll/content/home/quantenphysik", true);
    ASSERT_NE(link, nullptr);
    link->GetComponent<AppButton>()->Press();
    run.Steps(120);
    auto* view = World::current().Find("UI/phone/Purrapedia/pedia/scroll", true)->GetComponent<ScrollView>();
    ASSERT_NE(view, nullptr);
    view->SetContentY(view->scrollRange());
    run.Steps(30);
    GameObject* pdf = World::current().Find(article + "pdf", true);
    ASSERT_NE(pdf, nullptr);
    auto* button = pdf->GetComponent<BoxCollider2D>();
    const Vector2 screen = Nurse::screenSize;
    std::vector<Box> rows;
    for (int i = 1; i <= 4; ++i)
        if (GameObject* slot = World::current().Find(article + "link " + std::to_string(i), true);
            slot && slot->activeInHierarchy()) {
            auto* row = slot->GetComponent<BoxCollider2D>();
            rows.push_back(ColliderOnScreen(slot->transform, row, int(screen.y)));
        }
    ASSERT_GE(rows.size(), 2u) << "the article names its related ones";
    Box pdfBox = ColliderOnScreen(pdf->transform, button, int(screen.y));
    Box phoneScreen = OnScreen(World::current().Find("UI/phone/Purrapedia/pedia/scroll", true)->transform, {-300, -1000},
                               {300, 0}, int(screen.y));
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);

    // Not every title reaches above and below the line: the tallest of them is measured.
    int tallest = 0;
    for (const Box& row : rows) {
        EXPECT_GE(row.y1 - row.y0, d.targetPx) << "a see-also row's touch area";
        tallest = std::max(tallest, TallestInkLine(shot, row, kLinkBlue));
    }
    EXPECT_GE(tallest, d.textPx) << "the see-also titles";
    EXPECT_GE(pdfBox.y1 - pdfBox.y0, d.targetPx) << "the PDF button's touch area";
    EXPECT_GE(pdfBox.y0, phoneScreen.y0) << "the PDF button below the screen's top";
    EXPECT_LE(pdfBox.y1, phoneScreen.y1) << "the PDF button above the screen's lower rim";
    // The button's plate as drawn, in its teal.
    auto [w, h] = DrawnButton(shot, Box{pdfBox.x0 + 20, pdfBox.y0 - 20, pdfBox.x1 - 20, pdfBox.y1 + 20}, 0x4c9a9a);
    (void)w;
    EXPECT_GE(h, d.targetPx) << "the PDF button as drawn";
}

// An article's body, opened from its link, reads as large as the chat: its first
// paragraph stands where the index's first rows stood.
TEST_P(ReadableSizes, AnArticlesBodyTextKeepsTheFloor) {
    const Device& d = GetParam();
    TempFolder temp(std::string("readable-article-") + d.name);
    DrawnRun run(temp.path(), d.name, R"({ "hasSeenIntro": true })", {"--lang", "de"});
    ASSERT_TRUE(run.ok());
    PhoneScript* phone = OpenApp(run, &PhoneScript::purrapediaAppScript, 60);
    ASSERT_NE(phone, nullptr);
    const std::string home = "UI/phone/Purrapedia/pedia/scroll/content/home/";
    GameObject* first = World::current().Find(home + "tarvok", true);
    GameObject* link = World::current().Find(home + "quantenphysik", true);
    ASSERT_TRUE(first && link);
    auto* firstRow = first->GetComponent<BoxCollider2D>();
    auto* button = link->GetComponent<AppButton>();
    ASSERT_TRUE(firstRow && button);
    Box rowBox = ColliderOnScreen(first->transform, firstRow, int(Nurse::screenSize.y));
    button->Press();
    run.Steps(90);
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);
    const Box paragraph{rowBox.x0, rowBox.y0 - 60, rowBox.x1, rowBox.y0 + 120};
    const int line = TallestInkLine(shot, paragraph, kInk);
    EXPECT_GE(line, d.textPx) << "the body's lines at " << paragraph.x0 << ", " << paragraph.y0;
    EXPECT_LT(line, 3 * d.textPx) << "a line of text, not the picture";
}

// The bubble beside the phone button, with the phone put away, shows a message as large.
TEST_P(ReadableSizes, TheMessageBubbleKeepsTheFloor) {
    const Device& d = GetParam();
    TempFolder temp(std::string("readable-bubble-") + d.name);
    DrawnRun run(temp.path(), d.name, R"({ "hasSeenIntro": true })", {"--lang", "de"});
    ASSERT_TRUE(run.ok());
    run.Steps(5);
    auto* phone = World::current().FindObjectOfType<PhoneScript>();
    ASSERT_NE(phone, nullptr);
    phone->GetMessage("catsapp", "Pimzel ging gleich los.");
    run.Steps(40);
    TextView* line = phone->messageText.get();
    ASSERT_NE(line, nullptr);
    Vector2 size{line->preferredWidth(), line->preferredHeight()};
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);
    Box text = OnScreen(line->transform(), {0, 0}, size, shot.height);
    EXPECT_GE(TallestInkLine(shot, text, kInk), d.textPx) << "bubble text at " << text.x0 << ", " << text.y0;
}

// The settings under the cat's page are rows a finger high, and the phone stands whole on
// the screen, its lower edge above the screen's.
TEST_P(ReadableSizes, TheSettingsRowsKeepTheirFloorAndThePhoneIsWhole) {
    const Device& d = GetParam();
    TempFolder temp(std::string("readable-settings-") + d.name);
    DrawnRun run(temp.path(), d.name, R"({ "hasSeenIntro": true })", {"--lang", "de"});
    ASSERT_TRUE(run.ok());
    PhoneScript* phone = OpenApp(run, &PhoneScript::accessoiresApp, 60);
    ASSERT_NE(phone, nullptr);
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);
    for (const char* name : {"hints setting", "text size setting", "delete progress setting", "mail setting"}) {
        GameObject* row = World::current().Find(name, true);
        ASSERT_NE(row, nullptr) << name;
        auto* box = row->GetComponent<BoxCollider2D>();
        Box hit = ColliderOnScreen(row->transform, box, shot.height);
        EXPECT_GE(hit.y1 - hit.y0, d.targetPx) << name;
    }
    auto* body = phone->GetComponent<BoxCollider2D>();
    Box whole = ColliderOnScreen(phone->transform(), body, shot.height);
    EXPECT_LE(whole.y1, shot.height) << "the phone's lower edge is cut by the screen";
}

// The TV's push buttons are a finger wide and high, and on the ball game the number on each
// triangle (which button turns it) is as large as body text and stays upright as it turns.
TEST_P(ReadableSizes, TheTvsButtonsAndTheTrianglesNumbersKeepTheirFloor) {
    const Device& d = GetParam();
    TempFolder temp(std::string("readable-tv-") + d.name);
    DrawnRun run(temp.path(), d.name, R"({ "hasSeenIntro": true, "tvChannel": 2 })");
    ASSERT_TRUE(run.ok());
    run.Steps(5);
    auto* nurse = World::current().FindObjectOfType<Nurse>();
    GameObject* tv = World::current().Find("room/wall living/TV", true);
    ASSERT_TRUE(nurse && tv);
    nurse->ShowDetail(tv->GetComponent<ThingScript>(), 1, true);
    run.Steps(40);
    auto* controller = nurse->activeDetail ? nurse->activeDetail->GetComponent<TvController>() : nullptr;
    ASSERT_NE(controller, nullptr);
    // Every triangle turned a quarter, as its button turns it.
    for (GameObject* triangle : controller->triangles) {
        Vector3 e = triangle->transform->localEulerAngles();
        triangle->transform->SetLocalEulerAngles({e.x, e.y, e.z + 90});
    }
    run.Steps(40);
    Image shot = run.Shot();
    ASSERT_GT(shot.width, 0);
    for (ThingScript* button : controller->buttons) {
        auto* box = button->GetComponent<BoxCollider2D>();
        Box hit = ColliderOnScreen(button->transform(), box, shot.height);
        EXPECT_GE(hit.x1 - hit.x0, d.targetPx) << button->gameObject()->name;
        EXPECT_GE(hit.y1 - hit.y0, d.targetPx) << button->gameObject()->name;
    }
    for (GameObject* triangle : controller->triangles) {
        Transform* number = triangle->transform->Find("number");
        ASSERT_NE(number, nullptr) << triangle->name;
        auto* sr = number->gameObject()->GetComponent<SpriteRenderer>();
        ASSERT_NE(sr->sprite, nullptr) << triangle->name;
        Vector2 half = sr->sprite->size() * 0.5f;
        Box drawn = OnScreen(number, -half, half, shot.height);
        EXPECT_GE(drawn.y1 - drawn.y0, d.textPx) << triangle->name;
        EXPECT_NEAR(number->rotation().z, 0, 1e-3) << triangle->name << " is not upright";
    }
}

// The computer's pointer is dragged by a finger, and an advert closes when the pointer
// comes down within reach of its close button: both a finger wide on the screen.
TEST_P(ReadableSizes, TheComputersPointerAndTheAdvertsCloseReachKeepTheTouchFloor) {
    const Device& d = GetParam();
    TempFolder temp(std::string("readable-computer-") + d.name);
    DrawnRun run(temp.path(), d.name, R"({ "hasSeenIntro": true })");
    ASSERT_TRUE(run.ok());
    run.Steps(5);
    auto* nurse = World::current().FindObjectOfType<Nurse>();
    ASSERT_NE(nurse, nullptr);
    // The room has no thing of the computer's own (the cat flap's climb opens it): a thing
    // that links to it, as the flap's has.
    auto* opener = World::current().CreateObject("opener")->AddComponent<ThingScript>();
    opener->linksToAsName = "quanten-computer";
    nurse->ShowDetail(opener, 1, true);
    run.Steps(40);
    auto* controller = nurse->activeDetail ? nurse->activeDetail->GetComponent<ComputerController>() : nullptr;
    ASSERT_TRUE(controller && controller->cursor);
    ThingScript* pointer = controller->cursor.get();
    auto* box = pointer->GetComponent<BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    const int height = int(Nurse::screenSize.y);
    Box hit = ColliderOnScreen(pointer->transform(), box, height);
    EXPECT_GE(hit.x1 - hit.x0, d.targetPx) << "the pointer's touch area";
    EXPECT_GE(hit.y1 - hit.y0, d.targetPx) << "the pointer's touch area";
    ASSERT_FALSE(controller->popups.empty());
    for (GameObject* advert : controller->popups) {
        ASSERT_TRUE(advert && advert->transform->childCount() > 0);
        Transform* close = advert->transform->GetChild(0);
        Vector3 c = close->position();
        Vector3 left = Camera::main()->WorldToScreenPoint({c.x - ComputerController::closeReach, c.y, c.z});
        Vector3 right = Camera::main()->WorldToScreenPoint({c.x + ComputerController::closeReach, c.y, c.z});
        EXPECT_GE(right.x - left.x, float(d.targetPx)) << advert->name << "'s close button's reach";
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ReadableSizes, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
