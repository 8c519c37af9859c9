/*
 * Translates a form by matching the object names below it against the dictionary, images first and
 * texts second. The lookup uses the name and not the text on show, so Localize can run again after
 * the dictionary has changed.
 */
#include "game/shell/UILocal.h"

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/localization/Localization.h"
#include "game/data/UtilsUtility.h"
#include "game/shell/GameEntry.h"

namespace Marova {

void UILocal::Start() { Localize(); }

void UILocal::Localize() {
    framework::Localization* loc = GameEntry::Localization;
    if (!loc) return;
    std::vector<engine::Image*> images;
    GetComponentsInChildren(images, true);
    for (engine::Image* image : images)
        if (const std::string* path = loc->FindRawString(image->Name())) UtilsUtility::loadSprite(*path, image);
    std::vector<engine::Text*> texts;
    GetComponentsInChildren(texts, true);
    // The key is tested before GetString is asked, so a text whose name is no key keeps its
    // designed wording.
    for (engine::Text* text : texts)
        if (loc->HasRawString(text->Name())) text->SetText(loc->GetString(text->Name()));
}

}  // namespace Marova
