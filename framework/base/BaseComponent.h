#pragma once
// Application settings that the boot procedures read: whether assets are read straight from the
// asset folders (editor-resource mode, on only when the runner asks for it), the frame rate and the
// game speed.
#include "engine/scene/Component.h"

namespace framework {

class BaseComponent : public engine::Component {
    MAROVA_COMPONENT(BaseComponent)
public:
    bool EditorResourceMode() const { return editorResourceMode_; }
    // The run's choice (--editor-mode): every base component made afterwards starts with it.
    static void SetRunEditorResourceMode(bool on) { runEditorMode_ = on; }
    void SetEditorResourceMode(bool on) { editorResourceMode_ = on; }
    int FrameRate() const { return frameRate_; }
    void SetFrameRate(int fps) { frameRate_ = fps > 0 ? fps : 60; }
    float GameSpeed() const { return gameSpeed_; }
    // Scales the world's time (0 pauses).
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return gameSpeed_ <= 0; }

    void Read(const engine::json::Value& value, engine::LoadContext& ctx) override;
    void Awake() override;

private:
    static inline bool runEditorMode_ = false;
    bool editorResourceMode_ = runEditorMode_;
    int frameRate_ = 60;
    float gameSpeed_ = 1;
};

}  // namespace framework
