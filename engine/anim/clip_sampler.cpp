/*
 * Evaluates a clip's curves at one time and writes the results into the root or its descendants.
 * The curves come grouped by target, so one TargetWriter sees all those of an object before Finish
 * sets its rotation once.
 */
#include "engine/anim/clip_sampler.hpp"

#include <set>
#include <string>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/log.hpp"
#include "engine/core/objects/world.hpp"

namespace {
void ReportOnce(const AnimationClip& clip, const ClipCurve& curve, GameObject* root, const char* what) {
    static std::set<std::string> reported;
    std::string line = "animation clip " + clip.name() + ": " + what + " \"" +
                       (curve.path.empty() ? curve.propertyText : curve.path + ":" + curve.propertyText) + "\" on " +
                       root->transform->path();
    // The whole line is the key, so the same curve is logged again for a root at another path.
    if (reported.insert(line).second) Log::Warn("ANIM", line);
}
}  // namespace

void SampleClip(const AnimationClip& clip, GameObject* root, float clipTime) {
    for (const AnimationClip::Target& target : clip.targets()) {
        Transform* t = target.path.empty() ? root->transform : root->transform->Find(target.path);
        if (!t) {
            // The first curve stands for the whole target in the log, so a target needs at least
            // one.
            ReportOnce(clip, clip.curves()[target.curves.front()], root, "nothing at");
            continue;
        }
        TargetWriter writer(t->gameObject());
        for (size_t i : target.curves) {
            const ClipCurve& c = clip.curves()[i];
            bool ok = c.isNameCurve() ? writer.WriteName(c.property, c.NameAt(clipTime))
                                      : writer.Write(c.property, c.curve.Evaluate(clipTime));
            if (!ok) ReportOnce(clip, c, root, "nothing takes");
        }
        writer.Finish();
    }
}
