#pragma once
// The glass cupboard above the sink: six places for six pieces (three dishes and
// three grey shapes with zero, one and two holes). In its close-up the player drags
// a piece onto another place, where it trades with whatever stands there; the cat
// gives pieces back into it from its inventory. When every dish stands beside the
// shape with as many holes, the doors swing shut, a magic cloud puffs and the shape
// with one hole turns into a real donut. A copy of the contents stands in the room.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/objects/component.hpp"
#include "frame/partners/early_start_partner.hpp"
#include "frame/partners/item_place_partner.hpp"

class ThingScript;
class BoxCollider2D;

class SchrankTopController : public EarlyStartPartner, public CupboardTopPartner {
public:
    static constexpr int kPlaces = 6;
    // A piece dropped this near a place (in the view's units) goes there.
    static constexpr float kSwapDistance = 1.5f;

    // ---- set in the scene
    Ref<GameObject> bowl, mug, teapot, zero, one, two;
    // ---- set at construction and at start
    std::vector<std::string> names{"bowl", "mug", "teapot", "zero", "one", "two"};
    std::vector<Ref<ThingScript>> objects;   // the pieces' touchable things, as `names`
    std::vector<Vector3> positions;          // place i: where the scene puts piece i
    std::vector<Vector3> targets;            // per piece: where it glides to
    // ---- set in the scene
    Ref<ThingScript> leftDoor, rightDoor;
    Ref<BoxCollider2D> insideCollider;       // the drop place of the cat's pieces, while a door is open
    Ref<GameObject> Rbowl, Rmug, Rteapot, Rzero, Rone, Rtwo;
    // The room's cupboard, whose children named Rbowl ... Rdonut fill the room copy's
    // references left empty: the close-up's file is read on its own too (by the tools).
    std::string roomCopyPath;
    // The room copy's places, recorded once per run (all zero until then).
    static inline std::array<Vector3, kPlaces> Rpositions{};
    // A piece the cat gave back, placed in the next frame of an open view.
    static inline std::optional<std::string> icantChangeTheFIngNameBcosStatic;
    static inline Vector3 icantChangeTheFIngPosBcosStatic;
    Ref<GameObject> magicPoof;
    bool victory = false;
    Ref<GameObject> donut;
    Ref<ThingScript> donutThing;
    Ref<GameObject> Rdonut;

    void fields(FieldVisitor& f) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // The donut and the room copy as saved.
    void ForcedAwake() override;
    // The cat's inventory reaches the cupboard here (it calls PutIn).
    void AddObject(const std::string& name, Vector3 position) override;
    // A piece to take in at `position` (local in the cupboard's content); ignored
    // when it stands in the cupboard already.
    static void PutIn(const std::string& name, Vector3 position);

    void ShowDonut();
    static bool IsDonutStillThere();
    void ArrangeSelf();
    void ArrangeRoom();
    // The room cupboard's state, which picks its line: 0 the bowl alone, 1 more pieces, 2 in pairs.
    void ShowInTheRoomsLine();
    void ClosedDoors();

    // The pair rule on a list of places: zero and bowl in the middle of the top
    // shelf, one with mug and two with teapot on the outer places or below.
    static bool IsSolved(const std::array<std::string, kPlaces>& placed);

private:
    void FindRoomCopy();
    GameObject* Piece(int i) const;
    GameObject* RoomPiece(int i) const;
    static int IndexOf(const std::string& name);
    bool DoorOpen(const Ref<ThingScript>& door) const;
    bool TouchableBehindDoors(const Vector3& local) const;
    void PlacePending();
    Vector3 SeenOnTheShelf(Vector3 local) const;
    void Dropped(int i);
    void Swap(int i, int j);
};
