/*
 * Feeds arbitrary bytes to the game's readers and aborts through FuzzCheck when something they
 * promise about the result does not hold. Except for the translation table, which needs no game,
 * each entry first builds a FreshGame, so that an input does not depend on what the one before
 * left in the world or the statics. Where a reader may refuse its input, the refusal ends the
 * entry quietly; what it accepts is then run, written back or measured. The files the entries
 * write go to one temporary folder per process, and the table at the end gives each entry the name
 * it is found by.
 */
#include "tests/fuzz/fuzz_entries.hpp"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/anim/animation_clip.hpp"
#include "engine/anim/clip_sampler.hpp"
#include "engine/core/frame_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"
#include "engine/core/scene/scene_loader.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/user_error.hpp"
#include "engine/platform/input/input.hpp"
#include "engine/platform/data_limits.hpp"
#include "engine/platform/input/input_script.hpp"
#include "engine/platform/storage.hpp"
#include "engine/render/text/text_layout.hpp"
#include "engine/render/text/text_system.hpp"
#include "engine/render/text/utf8.hpp"
#include "opening_ending/end_porch_resume.hpp"
#include "opening_ending/spiegel_script.hpp"
#include "persistence/progress/progress.hpp"
#include "persistence/progress/save_record.hpp"
#include "persistence/translation/translation.hpp"
#include "persistence/translation/translation_table.hpp"
#include "story/story_controller.hpp"

namespace {
using Record = AbsolutelyUnneccessaryFuck;

// A broken promise: named on stderr, then the abort that libFuzzer (or the test) sees.
void FuzzCheck(bool ok, const std::string& what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what.c_str());
    // abort need not flush open streams, so the message is pushed out before it.
    std::fflush(stderr);
    std::abort();
}

// Once per process: a data folder of its own (components may save), the game's
// handling of misuse checks (a line in the log, as for a player's damaged file),
// and a broken world invariant as a crash unless a test already reports them.
const std::string& DataFolder() {
    // Never destroyed, so the removal at exit still knows the name.
    static const std::string* dir = [] {
        // mkdtemp overwrites the six X's in place, so it gets a writable copy with its own
        // terminating zero instead of the string.
        std::string pattern = (std::filesystem::temp_directory_path() / "pimzel-fuzz-XXXXXX").string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        FuzzCheck(::mkdtemp(name.data()) != nullptr, "cannot make a data folder like " + pattern);
        auto* made = new std::string(name.data());
        // The handler calls DataFolder again, which by then only returns the finished static. It
        // runs at a normal exit; after an abort the folder stays behind.
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(DataFolder(), ignored);
        });
        return made;
    }();
    return *dir;
}

// A fresh game around one input, quiet: the log lines it causes are captured and dropped.
class FreshGame {
public:
    FreshGame() : handler_(UserErrors::LogOnce) {
        // The hook goes in with the first FreshGame of the process and stays after that object is
        // gone. One that is already set is left alone.
        static const bool once = [] {
            if (!World::onInvariantBroken)
                World::onInvariantBroken = [](const std::string& after, const std::vector<std::string>& problems) {
                    std::string all;
                    for (const std::string& p : problems) all += "\n  " + p;
                    FuzzCheck(false, "the world after " + after + ":" + all);
                };
            return true;
        }();
        (void)once;
        Storage::SetDataPath(DataFolder());
        // The world is emptied before the statics are reset, so anything that clearing it writes
        // into a static is wiped as well.
        World::current().Clear();
        Statics::ResetAll();
        FrameLoop::Reset();
        Log::StartCapture(/*quiet=*/true);
    }
    ~FreshGame() {
        // Cleared while the capture still runs, so log lines from the teardown are dropped like
        // the rest.
        World::current().Clear();
        Log::StopCapture();
    }

private:
    // Members are destroyed after the destructor's body, so this handler is still in place while
    // the world is cleared there.
    UserErrors::ScopedHandler handler_;
};

// The size is passed along, so zero bytes inside the input stay part of the text.
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Makes the objects a clip's target paths name under root, so sampling reaches them.
void MakeTargets(const AnimationClip& clip, GameObject* root) {
    // Counts new objects over all targets together, not per path. Once 64 are made the walk stops,
    // which bounds the tree for a clip that names thousands of paths; targets beyond that may find
    // no object.
    int made = 0;
    for (const AnimationClip::Target& target : clip.targets()) {
        Transform* at = root->transform;
        size_t from = 0;
        // For "a/b" the first round takes "a" and sets from to 2, the second takes "b" and sets it
        // to 4, past the size of 3, which ends the loop. A trailing slash leaves from equal to the
        // size, where substr still gives an empty part instead of throwing.
        while (from <= target.path.size() && made < 64 && !target.path.empty()) {
            size_t slash = target.path.find('/', from);
            std::string part = target.path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
            from = slash == std::string::npos ? target.path.size() + 1 : slash + 1;
            // from has already moved on, so skipping cannot loop forever. A ".." is passed over,
            // not followed, which keeps every new object below root.
            if (part.empty() || part == "." || part == "..") continue;
            Transform* child = at->Find(part);
            if (!child) {
                GameObject* o = World::current().CreateObject(part, at);
                o->AddComponentByTypeName("SpriteRenderer");
                child = o->transform;
                ++made;
            }
            at = child;
        }
    }
}
}  // namespace

void FuzzEntries::SaveRoundTrip(const uint8_t* data, size_t size) {
    FreshGame game;
    Record first = Record::NewGame();
    std::string error;
    if (!Record::FromJson(Text(data, size), first, error)) return;
    Progress::ReadTheFuck(first);
    // The reference is what Progress gives back, not the record as first read, so a value that
    // Progress changes on the way in is no false alarm. Only the second pass has to reproduce the
    // state exactly.
    Record state = Progress::CloneTheFuck();
    std::string written = state.ToJson();
    Record second = Record::NewGame();
    FuzzCheck(Record::FromJson(written, second, error), "the save reader refuses what the writer wrote (" + error +
                                                            "): " + written);
    Progress::ReadTheFuck(second);
    FuzzCheck(Progress::CloneTheFuck() == state, "read, written and read again the state differs: " + written);
}

void FuzzEntries::SceneLoad(const uint8_t* data, size_t size) {
    FreshGame game;
    std::string text = Text(data, size);
    try {
        // A plain search in the raw text, made before any parsing: broken JSON with "objects"
        // anywhere in it still goes to the scene loader.
        if (text.find("\"objects\"") != std::string::npos) {
            // Beside the real scenes, so that their includes resolve.
            SceneLoader::LoadSceneText(text, std::string(PIMZEL_SOURCE_DIR) + "/content/scenes/fuzz.json");
        } else {
            std::string path = DataFolder() + "/template.json";
            // The temporary stream closes at the end of this statement, so the whole text is in
            // the file before the loader opens it.
            std::ofstream(path, std::ios::binary) << text;
            GameObject* templ = SceneLoader::LoadTemplateFile(path, "fuzz");
            World::current().Instantiate(templ);
        }
    } catch (const SceneError&) {
        // Only the loader's own error counts as a refusal; another kind of exception leaves the
        // entry and shows up as a crash.
        return;
    }
    for (int i = 0; i < 3; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
}

void FuzzEntries::ClipRead(const uint8_t* data, size_t size) {
    FreshGame game;
    std::unique_ptr<AnimationClip> clip;
    try {
        clip = AnimationClip::Parse(Text(data, size), "fuzz");
    } catch (const ClipError&) {
        return;
    }
    FuzzCheck(clip != nullptr, "a clip that parsed without an error is missing");
    GameObject* root = World::current().CreateObject("animated");
    root->AddComponentByTypeName("SpriteRenderer");
    MakeTargets(*clip, root);
    const float length = clip->length();
    const float frame = 1.0f / 60.0f;
    std::vector<const ClipEvent*> events;
    for (WrapMode mode : {WrapMode::Once, WrapMode::Loop, WrapMode::PingPong, WrapMode::ClampForever}) {
        for (float t : {0.0f, length / 3, length, length * 1.5f, -length, length * 3.7f + 0.01f})
            SampleClip(*clip, root, AnimationClip::WrapTime(t, length, mode));
        // A first frame, a frame across the end, a stretch of a few rounds, a frame later on.
        const double ranges[][2] = {{0, frame}, {length - frame / 2, length + frame / 2},
                                    {0.25 * length, 2.75 * length}, {5.0 * length, 5.0 * length + frame}};
        // For a clip of length 1 the ranges are about 0 to 0.017, 0.992 to 1.008, 0.25 to 2.75 and
        // 5 to 5.017. The flag passed below is true for a range that starts at exactly 0, which
        // for a clip of length 0 includes the last two.
        for (const auto& r : ranges) {
            events.clear();
            clip->EventsBetween(r[0], r[1], mode, r[0] == 0, events);
            for (const ClipEvent* e : events) FuzzCheck(e != nullptr, "a null event between two times");
        }
    }
}

// The parser gets a view of the raw bytes, with no copy and no terminating zero, so it has to
// respect the size. The leading :: below is needed because this function hides the type of the
// same name.
void FuzzEntries::TranslationTable(const uint8_t* data, size_t size) {
    ::TranslationTable table = ParseTranslationTable(std::string_view(reinterpret_cast<const char*>(data), size));
    FuzzCheck(table.de.size() == table.en.size(), "German and English rows differ in number");
    for (const std::string& de : table.de)
        FuzzCheck(de.find_first_of("\r\n") == std::string::npos, "a German cell keeps a line break");
}

void FuzzEntries::InputScriptRead(const uint8_t* data, size_t size) {
    FreshGame game;
    InputScript script;
    try {
        script = InputScript::Parse(Text(data, size), "fuzz");
    } catch (const InputScriptError&) {
        return;
    }
    // Only the frames that have events: a script may name frame 2,000,000,000.
    std::set<int> frames;
    // The set sorts the frames and drops duplicates: three events on frame 7 give one Apply for
    // frame 7, not three that would each replay and record them.
    for (const InputEvent& e : script.events()) frames.insert(e.frame);
    InputRecorder recorder;
    for (int f : frames) {
        Input::BeginFrame();
        script.Apply(f, {1280, 720}, &recorder);
    }
    InputScript again;
    try {
        again = InputScript::Parse(recorder.text(), "recorded");
    } catch (const InputScriptError& e) {
        // Unlike the first parse, a refusal here is a failure, since the text comes from the
        // recorder and not from the input.
        FuzzCheck(false, std::string("the recorded script does not read back: ") + e.what() + "\n" + recorder.text());
    }
    // Checked before the loop, which uses one index for both lists.
    FuzzCheck(again.events().size() == script.events().size(),
              "the recorded script holds other events than the played one:\n" + recorder.text());
    for (size_t i = 0; i < again.events().size(); ++i) {
        const InputEvent &a = script.events()[i], &b = again.events()[i];
        FuzzCheck(a.frame == b.frame && a.kind == b.kind && a.key == b.key,
                  "recorded event " + std::to_string(i) + " differs:\n" + recorder.text());
        // The recorder writes 6 decimals (tilt 4): closer than that, or a replay drifts.
        const float slack = a.kind == InputEvent::Tilt ? 1e-4f : 1e-5f;
        const float va[] = {a.value.x, a.value.y, a.value.z}, vb[] = {b.value.x, b.value.y, b.value.z};
        for (int c = 0; c < 3; ++c) {
            // The allowance has a fixed and a relative part, as float rounding grows with the
            // value: with a slack of 1e-5 a value of 0.5 may be off by 0.000015, one of 1000 by
            // about 0.01. A NaN on either side makes the comparison false and so fails the check.
            FuzzCheck(std::fabs(va[c] - vb[c]) <= slack + slack * std::fabs(va[c]),
                      "recorded event " + std::to_string(i) + " has another value:\n" + recorder.text());
        }
    }
}

void FuzzEntries::EndingRead(const uint8_t* data, size_t size) {
    FreshGame game;
    // Written as a file, so the size limit of the reader is part of it.
    if (!Storage::WriteFile(EndPorchResume::kFile, Text(data, size))) return;
    // Has to come after FreshGame, which resets the statics, and before the reading: without the
    // hammer a kept ending counts as left over from an earlier game and is forgotten.
    Progress::hasBoughtHammer = true;
    const EndPorchResume::Kept kept = EndPorchResume::KeptEnding();
    const float mask = EndPorchResume::KeptMask();
    FuzzCheck(std::isfinite(mask) && std::fabs(mask) <= 15, "a kept mask no stroke can reach: " + std::to_string(mask));
    // Past the size limit the two may differ, because the limit belongs to reading the file and
    // the text is handed over directly.
    FuzzCheck(kept == EndPorchResume::KeptIn(Text(data, size)) || size > DataLimits::kEndingBytes,
              "the file and its text tell two endings");
    // The folder outlives this call, so the file is removed before another input runs.
    Storage::DeleteFile(EndPorchResume::kFile);
}

void FuzzEntries::ElfPhotoRead(const uint8_t* data, size_t size) {
    FreshGame game;
    if (!Storage::WriteFile("elf.png", Text(data, size))) return;
    std::string why;
    std::optional<Image> img = SpiegelScript::ReadElfPhoto(why);
    // Deleted before the result is looked at, so the refusal below leaves no file behind either.
    Storage::DeleteFile("elf.png");
    if (!img) {
        FuzzCheck(!why.empty(), "a refused elf photo without a reason");
        return;
    }
    const int side = DataLimits::kPhotoMaxSide;
    FuzzCheck(img->width >= 1 && img->height >= 1 && img->width <= side && img->height <= side,
              "an elf photo of " + std::to_string(img->width) + " x " + std::to_string(img->height) + " pixels");
    // Four bytes a pixel: 2 x 3 pixels need 24. The sides are known to be positive from the check
    // above, and widening them before multiplying keeps the product from overflowing int.
    FuzzCheck(img->rgba.size() == size_t(img->width) * size_t(img->height) * 4, "an elf photo with missing pixels");
}

void FuzzEntries::StoryScriptRead(const uint8_t* data, size_t size) {
    FreshGame game;
    std::vector<std::string> lines = StoryController::ReadScript(Text(data, size), "fuzz");
    auto* story = World::current().CreateObject("story")->AddComponent<StoryController>();
    // Set before the first frame, because Start runs in that frame and reads the lines from here.
    story->events = lines;
    FrameLoop::RunFrame(1.0f / 60.0f);  // Start parses the lines
    // The tables run parallel to events, one entry a line, so an index into one has to be valid in
    // the others.
    FuzzCheck(story->phases.size() == story->events.size() && story->times.size() == story->events.size() &&
                  story->types.size() == story->events.size(),
              "the parsed tables differ in length");
    // Each phase the script names (a few of them), played until all its lines have fired.
    std::vector<std::string> names = story->PhaseNames();
    // Each phase costs three frames, so the cap holds one input to 36 of them however many phases
    // it names.
    if (names.size() > 12) names.resize(12);
    // At this scale a frame of 1/60 second counts as 10 seconds of story, so the three frames for
    // each phase cover 30.
    StoryController::timeScale = 600;
    for (const std::string& phase : names) {
        StoryController::ChangePhase(phase, true);
        for (int i = 0; i < 3; ++i) FrameLoop::RunFrame(1.0f / 60.0f);
    }
}

void FuzzEntries::CatNameInRichText(const uint8_t* data, size_t size) {
    FreshGame game;
    Record written = Record::NewGame();
    // The raw bytes go straight into the record, so quotes, control characters and broken UTF-8
    // all have to survive the writer.
    written.catName = Text(data, size);
    Record read = Record::NewGame();
    std::string error;
    // No refusal is accepted here: whatever the name holds, the writer has to turn it into text
    // that the reader takes.
    FuzzCheck(Record::FromJson(written.ToJson(), read, error), "the save reader refuses a name the writer wrote");
    Progress::ReadTheFuck(read);
    const std::string name = Progress::GetCatName();
    // The limit counts characters, not bytes: an "ä" is two bytes in UTF-8 but one character.
    FuzzCheck(Utf8::Length(name) <= DataLimits::kCatNameCharacters, "a name of " + std::to_string(name.size()) +
                                                                           " bytes from a save: " + name);
    const std::string message = Translation::Check("Hallo <b>#name#</b>, wie geht's ...");
    const FontFamily* fonts = TextSystem::Fonts();
    // Without fonts there is nothing to lay out, and the entry ends with only the name checked.
    if (!fonts) return;
    TextSettings settings;
    settings.fontSize = 0.6f;
    settings.wrapWidth = 6;
    // With rich text on, tags inside the name are read as markup too, not only the bold pair
    // around it.
    settings.richText = true;
    TextLayout layout;
    LayoutText(*fonts, message, settings, layout);
    // The message has 25 characters of its own; the name adds no more than it may
    // have (and a space before each three dots of it, as Check writes ellipses).
    FuzzCheck(layout.glyphs.size() <= 25 + 2 * DataLimits::kCatNameCharacters,
              "a bubble of " + std::to_string(layout.glyphs.size()) + " glyphs: " + message);
    FuzzCheck(std::isfinite(layout.size.x) && std::isfinite(layout.size.y), "a bubble of no finite size");
}

const std::vector<FuzzEntries::Harness>& FuzzEntries::Harnesses() {
    // Built at the first call and kept until exit, so a caller may hold on to the reference. The
    // regression test uses each name as a folder, which has to exist, and as a test name, which
    // may hold only letters, digits and underscores.
    static const std::vector<Harness> all = {
        {"save", SaveRoundTrip},           {"scene", SceneLoad},         {"clip", ClipRead},
        {"translation", TranslationTable}, {"input", InputScriptRead},   {"ending", EndingRead},
        {"elf", ElfPhotoRead},             {"story", StoryScriptRead},   {"name", CatNameInRichText},
    };
    return all;
}
