#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace eng {

// What an animation moves its object to. Unset parts are left as they are.
struct Pose {
    std::optional<Vec3> localPosition;
    std::optional<Quat> localRotation;
    std::optional<Vec2> anchoredPosition;  // for interface elements
    std::optional<Vec3> localScale;
    std::optional<bool> visible;  // the object's active flag, set at the end (shown at the start)
    std::optional<Color> tint;    // the object's graphic (or 3D text) colour
    float duration = 0.25f;       // seconds at speed 1
    std::function<void()> onEnd;  // an event at the end of the pose
};

// An animation controller: named boolean parameters, each value choosing a pose (or a sequence
// of poses); the object moves from where it is to the chosen pose, linearly over the pose's
// duration / speed in game time. A disabled controller or one on a hidden object stands still
// and goes on when live again. Parameters keep their values while the object is hidden.
class Animator : public Behaviour<Animator> {
public:
    float speed = 1.0f;  // read every frame, so a change applies at once

    // The pose for parameter `param` at `value`. Later rules win when several match. Rules given
    // before the first SetBool describe where the scene laid the object out: the pose they pick
    // then is taken as reached, without moving.
    void SetPose(const std::string& param, bool value, Pose pose);
    // Poses played one after the other; each one's onEnd fires as it is reached.
    void SetPoses(const std::string& param, bool value, std::vector<Pose> steps);
    // An animation of its own that plays from its first pose whenever the controller comes live
    // after it finished or after its object was hidden (a highlight that replays each time the
    // object is shown), repeating when `loop`. A parameter's pose takes over from it.
    void SetEntry(std::vector<Pose> steps, bool loop = false);

    // Choosing the pose that is already chosen moves nothing; a move cut short by another
    // pose never fires its onEnd.
    void SetBool(const std::string& param, bool value);
    bool GetBool(const std::string& param) const;  // false for a parameter never set
    bool HasParameter(const std::string& param) const;
    // True while moving towards a pose.
    bool animating() const { return moving_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Advanced by the interface system after routines.
    void Advance(float dt);

private:
    struct Rule {
        std::string param;
        bool value;
        std::vector<Pose> steps;
    };
    static constexpr int kEntry = -2;
    int Choose() const;
    void Play(int clip, std::size_t step);
    void Capture(const Pose& to);
    void Apply(const Pose& to, float t);
    const std::vector<Pose>* Clip(int clip) const;
    void Enlist();

    std::map<std::string, bool> params_;
    std::vector<Rule> rules_;
    std::vector<Pose> entry_;
    bool entryLoop_ = false;
    bool entryDone_ = true;
    bool hiddenSinceEntry_ = false;
    bool touched_ = false;  // a SetBool came
    int target_ = -1;       // the chosen rule, or -1
    int clip_ = -1;         // what is playing: a rule, kEntry, or -1
    std::size_t step_ = 0;
    bool moving_ = false;
    bool captured_ = false;  // from_ holds where the current move started
    float t_ = 0;
    Pose from_;
};

}  // namespace eng
