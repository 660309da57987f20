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
    std::optional<Vec2> anchoredPosition;  // for interface elements
    std::optional<Vec3> localScale;
    std::optional<bool> visible;           // the object's active flag, set at the end (shown at the start)
    std::optional<Color> tint;             // the object's graphic colour
    float duration = 0.25f;                // seconds at speed 1
    std::function<void()> onEnd;           // an event at the end of the pose
};

// An animation controller: named boolean parameters, each value choosing a pose; the object moves
// to the chosen pose at the controller's speed (in game time).
class Animator : public Behaviour<Animator> {
public:
    float speed = 1.0f;

    // The pose for parameter `param` at `value`. Later rules win when several parameters are true.
    void SetPose(const std::string& param, bool value, Pose pose);
    void SetBool(const std::string& param, bool value);
    bool GetBool(const std::string& param) const;
    bool HasParameter(const std::string& param) const;
    // True while moving towards a pose.
    bool animating() const;

    void Awake() override;
    // Advanced by the animator system after routines.
    void Advance(float dt);

private:
    struct Rule {
        std::string param;
        bool value;
        Pose pose;
    };
    void Choose();
    std::map<std::string, bool> params_;
    std::vector<Rule> rules_;
    const Rule* target_ = nullptr;
    float t_ = 1;
    Pose from_;
};

}  // namespace eng
