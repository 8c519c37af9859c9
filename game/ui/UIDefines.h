#pragma once
// Records and small enumerations shared by the game's forms: tip and confirm parameters, tip
// styles, UI effect kinds.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "framework/base/UserData.h"

namespace engine {
class Transform;
}

namespace Marova {

enum class UITipStyle : std::int32_t { Default = 0, Bubble = 1 };

enum class EnumUIEffect : std::int32_t { ShakeScale = 0, PunchScale = 1 };

// Where a tip points in the world. The entity model's follower record carries the same three
// values; until it exists, callers fill this directly.
struct TipAnchor {
    engine::Ref<engine::Transform> Follow;  // the object followed, or none
    engine::Vector3 Offset{0};              // applied in Follow's own frame, or added to Position
    engine::Vector3 Position{0};            // used when there is nothing to follow
};

// User data of the tip forms. The form copies it when it opens.
class UITipParams : public framework::UserData {
public:
    std::string tips;                                  // shown as is (already localized)
    std::optional<std::vector<std::string>> tipParams;  // extra values for tips that format them
    std::optional<TipAnchor> m_follow;                 // none centres the tip
    bool following = false;
    float ttl = 1;
    UITipStyle style = UITipStyle::Default;
};

// User data of the confirmation dialog: dictionary keys of its three texts and the callbacks.
class ConfirmParams : public framework::UserData {
public:
    using Callback = std::function<void(int)>;
    std::string txtKey;
    std::string okKey;
    std::string cancalKey;
    Callback okCb;
    Callback cancelCb;

    static std::shared_ptr<ConfirmParams> getIns(std::string txt, std::string btnok, std::string btncancel,
                                                 Callback okcb = {}, Callback cancalcb = {}) {
        auto p = std::make_shared<ConfirmParams>();
        p->txtKey = std::move(txt);
        p->okKey = std::move(btnok);
        p->cancalKey = std::move(btncancel);
        p->okCb = std::move(okcb);
        p->cancelCb = std::move(cancalcb);
        return p;
    }
};

// Empty record some forms are opened with.
class UIData : public framework::UserData {};

}  // namespace Marova
