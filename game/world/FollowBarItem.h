#pragma once
// An item that follows its owner every frame and is never hidden by the view test (bubbles and
// icons of the hero and the main screen).
#include "game/world/BaseBarItem.h"

namespace Marova {

class FollowBarItem : public BaseBarItem {
    MAROVA_COMPONENT(FollowBarItem)
public:
    bool screenCheck() const override { return false; }
    void Update() override {
        BaseBarItem::Update();
        Refresh(true);
    }
};

}  // namespace Marova
