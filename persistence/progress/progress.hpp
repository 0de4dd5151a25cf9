#pragma once
// The player's progress: statics that every Part reads and writes directly,
// saved after each change with Save() and read back once at the start of the
// main scene (by this component's start-up step, which runs first of all).
#include <array>
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "persistence/progress/progress_fields.hpp"
#include "persistence/progress/save_record.hpp"

class Progress : public Component {
public:
    // The object whose children show the held inventory objects.
    Ref<GameObject> itemKeeper;

    // Saving is refused until the save file has been read at start, so the
    // defaults never overwrite a player's file; cleared again by DeleteProgress.
    static inline bool readyToSave = false;

#define PIMZEL_PROGRESS_STATIC(T, NAME, INIT) static inline T NAME = INIT;
    PROGRESS_SAVED_FIELDS(PIMZEL_PROGRESS_STATIC)
#undef PIMZEL_PROGRESS_STATIC

    // Working state that is not saved.
    static inline std::array<Vector2, 8> chipPositions{};
    static inline bool changedMagnets = false;
    static inline bool magnetsSolvedWhenClosed = true;
    static inline std::array<bool, 22> magnetRotations{}, magnetSwitches{};
    static inline bool didHammerDrop = false;
    static inline bool isFinallyAlive = true;
    // Found at start (inactive ones included). The component lists them as its
    // working state, so the engine clears an entry when its object is destroyed.
    // The app buttons and the hint system are partners, asked for each time.
    static inline std::vector<Ref<Component>> accessoireObjects;  // components "Accessoire"
    static inline Ref<GameObject> exactSameItemKeeper;

    void fields(FieldVisitor& f) override;
    void Start() override;
    // Saves are written in the background; at quit, and when the app goes to the
    // background where the system may end it, they are waited for.
    void OnApplicationQuit() override;
    void OnApplicationPause(bool paused) override;

    static void Save();
    static AbsolutelyUnneccessaryFuck CloneTheFuck();
    static void ReadTheFuck(const AbsolutelyUnneccessaryFuck& record);
    // Puts every static back to its new-game value (a scene load does this).
    static void ResetToNewGame();

    static void AddToInventory(const std::string& thing);
    static void RemoveFromInventory(const std::string& thing);
    static bool CheckInventory(const std::string& thing);
    static void UpdateItemKeeper();

    static void AddAccessoire(const std::string& thing);
    static void ToggleAccessoire(const std::string& thing);
    // Poofs an accessory just put on the cat, unless told not to.
    static void UpdateAccessoires(bool poof = true);
    // The saved accessory lists checked against the cat's accessories (unknown names, doubles,
    // two of one category worn): what cannot be is dropped and logged.
    static void MendAccessoires();

    static void ToggleHints();
    static std::string GetCatName();

    // The story's "deleteProgressNow": the save, its backup and the photos go;
    // no later save of this run writes the file, so the next start is a new game.
    static void DeleteProgress();

    // The files that DeleteProgress removes besides the save.
    static constexpr std::array<const char*, 3> kPhotoFiles{"photobooth.png", "elf.png", "endShot.png"};
};
