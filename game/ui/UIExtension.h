#pragma once
// The game's calls on the form manager: forms are opened by their EnumUIForm id through the
// UIForm table (asset name, group, multi-instance and pause flags), tips and rank tips take ready
// parameters, and three routines move UI values linearly over frame time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "game/data/Enums.h"
#include "game/ui/UIDefines.h"

namespace engine {
class CanvasGroup;
class Image;
class Slider;
}  // namespace engine
namespace framework {
class UIFormLogic;
class UIManager;
class UserData;
}  // namespace framework

namespace Marova {

class DRUIForm;
class UGuiForm;

class UIExtension {
public:
    static constexpr int UIGroupAD = 1002;
    static constexpr const char* AdGroupName = "AD";
    static constexpr const char* DefaultGroupName = "Default";

    // The form's table row; null when the table or the row is missing.
    static const DRUIForm* GetFormRow(EnumUIForm uiFormId);
    static std::string GetFormAsset(const DRUIForm& row);
    static const char* GroupName(const DRUIForm& row);

    // Serial id of the form being opened, or none: no row, or a single-instance form that is
    // already open or still loading. userData must outlive the load; the shared form is kept
    // alive until the form has opened (or failed).
    static std::optional<int> OpenUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId,
                                         framework::UserData* userData = nullptr);
    static std::optional<int> OpenUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId,
                                         std::shared_ptr<framework::UserData> userData);

    // By the row's asset, anywhere when uiGroupName is empty, else only in that group.
    static bool HasUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId, const std::string& uiGroupName = {});
    static framework::UIFormLogic* GetUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId,
                                             const std::string& uiGroupName = {});
    template <class T>
    static T* GetUIForm(framework::UIManager* uiComponent, EnumUIForm uiFormId, const std::string& uiGroupName = {}) {
        return dynamic_cast<T*>(GetUIForm(uiComponent, uiFormId, uiGroupName));
    }
    static void CloseUIForm(framework::UIManager* uiComponent, UGuiForm* uiForm);

    // The error code's text as a tip, only when the dictionary has the code's name.
    static std::optional<int> OpenTips(framework::UIManager* uiComponent, EnumErrorCode code,
                                       std::optional<std::vector<std::string>> tipParams = std::nullopt,
                                       std::optional<TipAnchor> follow = std::nullopt);
    static std::optional<int> OpenTips(framework::UIManager* uiComponent, const std::string& msg,
                                       std::optional<std::vector<std::string>> tipParams = std::nullopt);
    static std::optional<int> OpenTips(framework::UIManager* uiComponent, const UITipParams& param);
    static std::optional<int> OpenEquipRankLimit(framework::UIManager* uiComponent, std::optional<TipAnchor> follow,
                                                 const std::string& weaponKind, int needRank);
    static std::optional<int> OpenRankUpTips(framework::UIManager* uiComponent, std::optional<TipAnchor> follow,
                                             const std::string& equip, const std::string& value,
                                             const std::string& newValue);

    // Linear from the current value to the target over `duration` seconds, one step at the end of
    // each frame, the exact target at the end.
    static engine::Routine FadeToAlpha(engine::CanvasGroup* canvasGroup, float alpha, float duration);
    static engine::Routine SmoothValue(engine::Slider* slider, float value, float duration);
    static engine::Routine SmoothValue(engine::Image* image, float value, float duration);

private:
    static std::optional<int> OpenTipForm(framework::UIManager* uiComponent, EnumUIForm id, const UITipParams& param);
};

}  // namespace Marova
