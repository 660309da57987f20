/*
 * Moves an object through poses picked by boolean parameters or by a separate entry animation.
 * SetBool lets Choose pick a rule and Play set up its first step; each Advance then captures the
 * starting state if needed, blends towards the pose and, once there, goes on to the next step,
 * loops or stops. These methods share clip_, step_, t_, moving_ and captured_. Callbacks and
 * SetActive can call back in here, so that state is settled before they run.
 */
#include "platform/ui/Animator.h"

#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {
// Floating sums of frame times must not cost a pose an extra frame.
constexpr float kDoneEpsilon = 1e-5f;

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}
Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quat Lerp(Quat a, Quat b, float t) {
    // The short way round; normalised linear blending is close enough to a slerp for a UI move.
    if (a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}
}  // namespace

void Animator::SetPose(const std::string& param, bool value, Pose pose) {
    std::vector<Pose> steps;
    steps.push_back(std::move(pose));
    SetPoses(param, value, std::move(steps));
}

// Until the first SetBool, target_ follows the rules without playing them. With rules for false
// and then true on one parameter, the unset parameter reads as false and target_ is 0, so
// SetBool(false) moves nothing while SetBool(true) plays rule 1. Later additions leave target_
// alone until the next SetBool.
void Animator::SetPoses(const std::string& param, bool value, std::vector<Pose> steps) {
    rules_.push_back({param, value, std::move(steps)});
    if (!touched_) target_ = Choose();
}

void Animator::SetEntry(std::vector<Pose> steps, bool loop) {
    entry_ = std::move(steps);
    entryLoop_ = loop;
    entryDone_ = true;
    // The steps being played were just replaced, so step_ no longer refers to them; a parameter's
    // move is left running.
    if (clip_ == kEntry) {
        moving_ = false;
        clip_ = -1;
    }
    // When this doesn't start the entry, entryDone_ being true lets a later OnEnable do it.
    if (isLive() && !scene().building() && !(moving_ && clip_ >= 0)) Play(kEntry, 0);
}

// Scans all the rules without stopping early, so the last match wins. A parameter never set counts
// as false, and -1 means that no rule matches.
int Animator::Choose() const {
    int chosen = -1;
    for (std::size_t i = 0; i < rules_.size(); ++i) {
        auto it = params_.find(rules_[i].param);
        bool v = it != params_.end() && it->second;
        if (v == rules_[i].value) chosen = static_cast<int>(i);
    }
    return chosen;
}

void Animator::SetBool(const std::string& param, bool value) {
    params_[param] = value;
    touched_ = true;
    int chosen = Choose();
    // target_ outlives the move, unlike clip_, so repeating a value after its pose was reached
    // doesn't replay it.
    if (chosen == target_) return;
    target_ = chosen;
    // No pose for the new values: the object stays as it is (an ongoing move carries on).
    if (chosen >= 0) Play(chosen, 0);
}

bool Animator::GetBool(const std::string& param) const {
    auto it = params_.find(param);
    return it != params_.end() && it->second;
}

bool Animator::HasParameter(const std::string& param) const {
    if (params_.count(param)) return true;
    for (const Rule& r : rules_)
        if (r.param == param) return true;
    return false;
}

// The pointer refers into rules_ or entry_, so it must not be used after either is changed.
const std::vector<Pose>* Animator::Clip(int clip) const {
    if (clip == kEntry) return &entry_;
    if (clip >= 0 && clip < static_cast<int>(rules_.size())) return &rules_[clip].steps;
    return nullptr;
}

void Animator::Enlist() {
    scene().System<UiSystem>().Enlist(*this);
}

void Animator::Play(int clip, std::size_t step) {
    const std::vector<Pose>* steps = Clip(clip);
    // An empty sequence ends here as well, leaving nothing playing.
    if (!steps || step >= steps->size()) {
        moving_ = false;
        clip_ = -1;
        if (clip == kEntry) entryDone_ = true;
        return;
    }
    clip_ = clip;
    step_ = step;
    t_ = 0;
    moving_ = true;
    if (clip == kEntry) {
        entryDone_ = false;
        hiddenSinceEntry_ = false;
    }
    // Makes the next Advance capture a fresh starting state for this step.
    captured_ = false;
    const Pose& to = (*steps)[step];
    bool show = to.visible && *to.visible;
    Enlist();
    // Last: showing the object wakes components, which may call back in here.
    if (show) object().SetActive(true);
}

// Records just the parts that the pose sets. A part whose component is missing stays unset in
// from_, and Apply then skips it.
void Animator::Capture(const Pose& to) {
    Pose from;
    Transform& tr = transform();
    if (to.localPosition) from.localPosition = tr.localPosition();
    if (to.localRotation) from.localRotation = tr.localRotation();
    if (to.localScale) from.localScale = tr.localScale();
    if (to.anchoredPosition)
        if (RectTransform* rt = object().Get<RectTransform>()) from.anchoredPosition = rt->anchoredPosition;
    if (to.tint) {
        if (Graphic* g = object().Get<Graphic>())
            from.tint = g->color;
        else if (Text3D* t3 = object().Get<Text3D>())
            from.tint = t3->color;
    }
    from_ = std::move(from);
    captured_ = true;
}

void Animator::Apply(const Pose& to, float t) {
    Transform& tr = transform();
    if (to.localPosition && from_.localPosition)
        tr.SetLocalPosition(Lerp(*from_.localPosition, *to.localPosition, t));
    if (to.localRotation && from_.localRotation)
        tr.SetLocalRotation(Lerp(*from_.localRotation, *to.localRotation, t));
    if (to.localScale && from_.localScale) tr.SetLocalScale(Lerp(*from_.localScale, *to.localScale, t));
    if (to.anchoredPosition && from_.anchoredPosition)
        if (RectTransform* rt = object().Get<RectTransform>())
            rt->anchoredPosition = Lerp(*from_.anchoredPosition, *to.anchoredPosition, t);
    if (to.tint && from_.tint) {
        Color c = Lerp(*from_.tint, *to.tint, t);
        if (Graphic* g = object().Get<Graphic>())
            g->color = c;
        else if (Text3D* t3 = object().Get<Text3D>())
            t3->color = c;
    }
}

void Animator::Advance(float dt) {
    if (!moving_) return;
    const std::vector<Pose>* steps = Clip(clip_);
    if (!steps || step_ >= steps->size()) {
        moving_ = false;
        return;
    }
    const Pose& to = (*steps)[step_];
    // From where the object is when it starts moving, so changes made after the choice count.
    if (!captured_) Capture(to);
    // t_ is the fraction of the pose done: at duration 0.25, speed 1 and dt 0.05 it grows by 0.2,
    // so the pose takes five calls. A duration of zero or less finishes at once. Time left over
    // isn't carried into the next step.
    t_ = to.duration > 0 ? t_ + dt * speed / to.duration : 1.0f;
    if (t_ < 1 - kDoneEpsilon) {
        Apply(to, t_);
        return;
    }
    Apply(to, 1);
    // Cleared before the callbacks, so that finding it set afterwards means one of them started a
    // new move.
    moving_ = false;
    // Everything needed is copied out first: the callbacks may add poses or start another move.
    int clip = clip_;
    std::size_t next = step_ + 1, count = steps->size();
    bool hide = to.visible && !*to.visible;
    auto onEnd = to.onEnd;
    if (hide) object().SetActive(false);
    if (onEnd) onEnd();
    // A callback that started or cancelled a move, or destroyed this component, has the last word;
    // carrying on would overwrite its choice.
    if (moving_ || clip_ != clip || destroyed()) return;
    if (next < count)
        Play(clip, next);
    else if (clip == kEntry && entryLoop_)
        Play(kEntry, 0);
    else {
        if (clip == kEntry) entryDone_ = true;
        clip_ = -1;
    }
}

void Animator::Awake() {
    Enlist();
}

void Animator::OnEnable() {
    if (entry_.empty() || (moving_ && clip_ >= 0)) return;
    // An entry that was cut short by disabling just this component resumes where it stopped; one
    // that finished, or whose object was hidden, starts over.
    if (entryDone_ || hiddenSinceEntry_) Play(kEntry, 0);
}

void Animator::OnDisable() {
    // Tells a hidden object from a component disabled by itself, which must not restart the entry.
    if (!object().activeInHierarchy()) hiddenSinceEntry_ = true;
}

}  // namespace eng
