#pragma once
// Registry member; a stand-in until its subsystem is built.
#include "engine/scene/Component.h"

namespace Marova {

class TaskComponent : public engine::Component {
    MAROVA_COMPONENT(TaskComponent)
public:
    void initTask() {}  // restores the task list; the tasks issue fills it
};

}  // namespace Marova
