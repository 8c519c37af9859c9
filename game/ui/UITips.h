#pragma once
// The floating tip (form 1012) and the two rank tips built on it: a text on a plain or bubble
// background, placed over a world anchor (or the screen centre), rising 200 units over a second
// and closing itself without a fade after its lifetime.
#include "engine/core/Object.h"
#include "game/ui/UGuiForm.h"
#include "game/ui/UIDefines.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace Marova {

class UITips : public UGuiForm {
    MAROVA_COMPONENT(UITips)
public:
    static constexpr float RiseDistance = 200;
    static constexpr float RiseTime = 1;

    const UITipParams& Params() const { return m_params; }

    void OnInit(framework::UserData* userData) override;
    void OnOpen(framework::UserData* userData) override;
    void OnClose(bool isShutdown, framework::UserData* userData) override;
    void OnUpdate(float elapsed, float realElapsed) override;

    // Style, text and placement from the parameters.
    virtual void initData();

protected:
    engine::Image* bgImage = nullptr;
    engine::Image* bgImage2 = nullptr;
    engine::Text* tipText = nullptr;
    UITipParams m_params;
    bool m_sizeAdjusted = false;

    // Plain or bubble background and the text colour and outline that go with it.
    void ApplyStyle();
    // Over the anchor's world point through the main camera, or at the screen centre.
    void Placement();
    // A child by name (inactive ones included) with component T; null when missing.
    template <class T>
    T* FindChild(const char* name) const;
};

// The rank-up tip (form 1019): title, old value and new value.
class UIRankUpTips : public UITips {
    MAROVA_COMPONENT(UIRankUpTips)
public:
    void OnInit(framework::UserData* userData) override;
    void initData() override;

private:
    engine::Text* titleText = nullptr;
    engine::Text* valueText = nullptr;
    engine::Text* newValueText = nullptr;
};

// The equipment rank-limit tip (form 1014): the needed equipment's outline icon and the
// "RANK_LIMIT" text with the needed level.
class UIEquipRankLimit : public UITips {
    MAROVA_COMPONENT(UIEquipRankLimit)
public:
    void OnInit(framework::UserData* userData) override;
    void initData() override;

private:
    engine::Image* equipImage = nullptr;
};

}  // namespace Marova
