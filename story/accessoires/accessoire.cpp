/*
 * Plays the accessory's spoken German clip when the object starts in a German game, and derives
 * the accessory's name from its object's name.
 */
#include "story/accessoires/accessoire.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/objects/game_object.hpp"
#include "persistence/execution_order.hpp"
#include "persistence/translation/translation.hpp"

REGISTER_COMPONENT(Accessoire, ExecutionOrder::Default);

void Accessoire::fields(FieldVisitor& f) {
    f("category", category);
    f("germanAudioClip", germanAudioClip);
}

void Accessoire::Start() {
    if (!germanAudioClip || Translation::language != "de") return;
    auto* source = gameObject()->GetComponent<AudioSource>();
    if (!source) source = gameObject()->AddComponent<AudioSource>();
    source->clip = germanAudioClip;
    source->Play();
}

// Only one leading "#" is dropped: "#hat" gives "hat", while an empty or unmarked name comes back
// unchanged.
std::string Accessoire::AccessoireName() const {
    const std::string& n = gameObject()->name;
    return n.empty() || n[0] != '#' ? n : n.substr(1);
}
