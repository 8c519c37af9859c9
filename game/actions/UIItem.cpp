/*
 * Draws one material as an icon, a tinted background and a prefixed amount. loadData is the main
 * way in: it reads the material's table row when the material changes, stores the prefix and
 * passes the amount to updateNumber, which keeps it in m_number and writes the text. Widgets come
 * from the template's references or, failing that, from children found by name, and a missing one
 * is skipped. The count-up animation runs towards m_number, so the amount has to be set before it
 * starts.
 */
#include "game/actions/UIItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/localization/Localization.h"
#include "game/data/ProgressionRows.h"
#include "game/data/UtilsUtility.h"
#include "game/shell/AssetUtility.h"
#include "game/shell/GameEntry.h"
#include "game/ui/UIChild.h"

namespace Marova {

std::function<bool(EnumMaterial, int)> UIItem::hasEnough;

void UIItem::Read(const engine::json::Value& v, engine::LoadContext& ctx) {
    // The current value doubles as the default, so a key absent from the template changes nothing.
    setNumColor = engine::json::GetBool(v, "setNumColor", setNumColor);
    enoughColorIdx = engine::json::GetInt(v, "enoughColorIdx", enoughColorIdx);
    aniNumber = engine::json::GetBool(v, "aniNumber", aniNumber);
    auto image = [](engine::Image*& field) {
        // The setter keeps a reference to the member itself, so this component must stay alive at
        // the same address until the context has resolved its references.
        return [&field](engine::GameObject* g) { field = g ? g->GetComponent<engine::Image>() : nullptr; };
    };
    auto text = [](engine::Text*& field) {
        return [&field](engine::GameObject* g) { field = g ? g->GetComponent<engine::Text>() : nullptr; };
    };
    ctx.RefLater(v, "bgImage", image(bgImage));
    ctx.RefLater(v, "propImage", image(propImage));
    ctx.RefLater(v, "mutiPropImage", image(mutiPropImage));
    ctx.RefLater(v, "propNumber", text(propNumber));
    ctx.RefLater(v, "tipText", text(tipText));
}

void UIItem::FindWidgets() {
    engine::Transform* root = GetTransform();
    // Only empty pointers are looked up, so the template's references win, and a form may call
    // Awake by hand before the engine does.
    if (!bgImage) bgImage = FindChildComponent<engine::Image>(root, "bgImage");
    if (!propImage) propImage = FindChildComponent<engine::Image>(root, "propImage");
    if (!mutiPropImage) mutiPropImage = FindChildComponent<engine::Image>(root, "mutiPropImage");
    if (!propNumber) propNumber = FindChildComponent<engine::Text>(root, "propNumber");
    if (!tipText) tipText = FindChildComponent<engine::Text>(root, "tipText");
}

void UIItem::Awake() {
    FindWidgets();
}

void UIItem::loadData(EnumMaterial id, int number, const std::string& pre) {
    // Returns without touching materialId: if the same material is shown again afterwards, its
    // icon is still loaded and only the amount is redrawn.
    if (id == EnumMaterial::None) {
        GetGameObject()->SetActive(false);
        return;
    }
    GetGameObject()->SetActive(true);
    if (id != materialId) {
        materialId = id;
        const DRMaterial* row = nullptr;
        if (GameEntry::DataTable)
            if (auto* table = GameEntry::DataTable->GetDataTable<DRMaterial>())
                row = table->GetDataRow(static_cast<int>(id));
        if (row) {
            if (propImage) UtilsUtility::loadSprite(AssetUtility::getMaterialAsset(row->Appearance()), propImage);
            if (mutiPropImage && !row->MutiAppearance().empty())
                UtilsUtility::loadSprite(AssetUtility::getMaterialAsset(row->MutiAppearance()), mutiPropImage);
            if (bgImage) {
                const int rank = row->BgColor();
                const int rgb[3][3] = {{202, 192, 169}, {218, 173, 185}, {228, 174, 89}};
                // Rank 3 takes the first colour, rank 2 the second and every other rank the third.
                // Rank 2 gives 218, 173, 185, which divided by 255 is about 0.85, 0.68, 0.73.
                const int* c = rank == 3 ? rgb[0] : rank == 2 ? rgb[1] : rgb[2];
                bgImage->color = engine::Color{c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, 1};
            }
        }
    }
    // Must be stored before updateNumber, because the text is built from this member and not from
    // the argument.
    numberPre = pre;
    updateNumber(number, pre);
}

void UIItem::ShowNumber(int number) {
    if (!propNumber) return;
    propNumber->SetText(numberPre + UtilsUtility::formatNumber(number));
}

void UIItem::updateNumber(int number, const std::string& /*numberPre*/) {
    // The prefix shown is the one given to loadData.
    m_number = number;
    ShowNumber(number);
    if (setNumColor && propNumber) {
        const bool enough = !hasEnough || hasEnough(materialId, number);
        propNumber->color = UtilsUtility::enoughColor(enough, enoughColorIdx);
    }
}

void UIItem::setTip(const std::string& text) {
    if (tipText) tipText->SetText(text);
}

void UIItem::loadSprite(const std::string& path) {
    if (propImage) UtilsUtility::loadSprite(path, propImage);
}

void UIItem::loadLocalSprite(const std::string& key) {
    // Without an entry for the key the present icon stays.
    if (!GameEntry::Localization || !GameEntry::Localization->HasRawString(key)) return;
    loadSprite(GameEntry::Localization->GetString(key));
}

engine::Routine UIItem::animUpdateNumber(int curNumber) {
    int current = curNumber;
    // m_number is read again on each pass, so a new amount set during the count moves the target.
    // A start at or above the target skips the loop and shows the final amount at once.
    while (current < m_number) {
        ShowNumber(current);
        // Steps a twentieth of the remaining gap, so the count slows down towards the end: 0 to
        // 100 runs 0, 5, 9, 13, 17. Below a gap of 20 the division gives 0, and without the
        // minimum of 1 the loop would never end.
        current += std::max(1, (m_number - current) / 20);
        co_await engine::Wait(0.03f);
    }
    ShowNumber(m_number);
}

}  // namespace Marova
