/*
 * Sizes and places the children of layout groups and fits rectangles to their content, redoing the
 * work when its inputs change. Enabled groups and fitters sit in one shared list; RebuildChanged
 * hashes the inputs of those in a world and compares each hash with the one stored after the last
 * layout. Changed components are laid out from the top of the hierarchy down through RebuildNode,
 * which stores the new hash. Sizes are asked for through LayoutUtility, where a LayoutElement can
 * overrule what other components report, and a group's results are written through SetChildRect.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Enabled groups and fitters of every world.
std::vector<Component*>& Registered() {
    // Built on the first call, so it exists whenever a component first registers. The pointers own
    // nothing, which is why the destructors unregister too.
    static std::vector<Component*> list;
    return list;
}
// Does nothing for a component that is not listed, so OnDisable and the destructor can both call
// it.
void Unregister(Component* c) {
    auto& l = Registered();
    l.erase(std::remove(l.begin(), l.end(), c), l.end());
}
// Removing first keeps a component listed once, even when it is registered twice in a row.
void Register(Component* c) {
    Unregister(c);
    Registered().push_back(c);
}

// Running hash in the FNV-1a manner: xor a byte, then multiply, wrapping at 64 bits. The order of
// the Add calls changes the result, and floats are hashed by their bits, so the slightest
// difference counts as a change.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Add(const void* p, std::size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void F(float f) { Add(&f, sizeof f); }
    void I(std::int64_t i) { Add(&i, sizeof i); }
};

// Alignment along an axis: x from the left, y from the top.
float AlignmentOnAxis(TextAnchor a, int axis) {
    // Anchor values run left to right, three to a row, from the top. Value 5 gives column 2 and
    // row 1, so 1.0 across and 0.5 down.
    int i = static_cast<int>(a);
    return axis == 0 ? (i % 3) * 0.5f : (i / 3) * 0.5f;
}

// A disabled LayoutElement counts as absent, so its sizes and its ignoreLayout flag have no
// effect.
const LayoutElement* Override(const RectTransform* rt) {
    auto* le = rt->GetComponent<LayoutElement>();
    return le && le->Enabled() ? le : nullptr;
}

// The largest answer among the enabled components wins. The search starts at 0, so negative
// answers, such as the default flexible size of -1, come out as 0.
template <class F>
float FromElements(const RectTransform* rt, int axis, F value) {
    float best = 0;
    for (auto& c : rt->GetGameObject()->Components()) {
        if (!c->Enabled() || c->IsDestroyPending()) continue;
        if (auto* e = dynamic_cast<const ILayoutElement*>(c.get())) best = std::max(best, value(*e));
    }
    return best;
}
}  // namespace

// Absent keys keep the current values. A negative size means no override, since LayoutUtility uses
// these fields only when they are 0 or more.
void LayoutElement::Read(const json::Value& v, LoadContext&) {
    ignoreLayout = json::GetBool(v, "ignoreLayout", ignoreLayout);
    minWidth = json::GetFloat(v, "minWidth", minWidth);
    minHeight = json::GetFloat(v, "minHeight", minHeight);
    preferredWidth = json::GetFloat(v, "preferredWidth", preferredWidth);
    preferredHeight = json::GetFloat(v, "preferredHeight", preferredHeight);
    flexibleWidth = json::GetFloat(v, "flexibleWidth", flexibleWidth);
    flexibleHeight = json::GetFloat(v, "flexibleHeight", flexibleHeight);
}

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    if (auto* le = Override(rt)) {
        float m = axis == 0 ? le->minWidth : le->minHeight;
        // An override of 0 counts as well and hides any larger minimum reported by the other
        // components.
        if (m >= 0) return m;
    }
    return FromElements(rt, axis, [axis](const ILayoutElement& e) { return e.MinSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    // The minimum is a floor for both results below: a minimum of 80 with a preferred size of 50
    // gives 80.
    float min = GetMinSize(rt, axis);
    if (auto* le = Override(rt)) {
        float p = axis == 0 ? le->preferredWidth : le->preferredHeight;
        if (p >= 0) return std::max(min, p);
    }
    return std::max(min, FromElements(rt, axis, [axis](const ILayoutElement& e) { return e.PreferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    if (!rt) return 0;
    if (auto* le = Override(rt)) {
        float f = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (f >= 0) return f;
    }
    return FromElements(rt, axis, [axis](const ILayoutElement& e) { return e.FlexibleSize(axis); });
}

// ---- LayoutGroup

LayoutGroup::~LayoutGroup() { Unregister(this); }
void LayoutGroup::OnEnable() {
    // Clearing the stored hash makes the next RebuildChanged see a difference and lay the group
    // out again.
    lastSignature = 0;
    Register(this);
}
void LayoutGroup::OnDisable() { Unregister(this); }

// Collects the direct children that take part in the layout, in hierarchy order. The result refers
// to a buffer held by the group, so the next call on the same group overwrites it; copy it if it
// has to last longer.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    children_.clear();
    for (Transform* t : GetTransform()->Children()) {
        GameObject* g = t->GetGameObject();
        if (!g->ActiveSelf() || g->IsDestroyPending()) continue;
        auto* rt = g->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = Override(rt); le && le->ignoreLayout) continue;
        children_.push_back(rt);
    }
    return children_;
}

// Places a child along one axis, with pos measured from the parent's left or top edge; the other
// axis is left alone. The anchored position refers to the pivot, and y grows upwards. With pos 10,
// size 40 and pivot 0.25, x becomes 10 + 10 = 20 and y becomes -10 - 30 = -40.
void LayoutGroup::SetChildRect(RectTransform* child, int axis, float pos, float size, bool setSize) const {
    Vector2 amin = child->AnchorMin(), amax = child->AnchorMax();
    // Anchored to the top-left corner along this axis.
    amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
    // Anchors go first: once they meet along this axis, the size delta read or written below is
    // the child's size.
    child->SetAnchors(amin, amax);
    if (setSize) {
        Vector2 sd = child->SizeDelta();
        sd[axis] = size;
        child->SetSizeDelta(sd);
    } else {
        // The size argument is ignored here, and the child's own size is used to find its pivot.
        size = child->SizeDelta()[axis];
    }
    Vector2 ap = child->AnchoredPosition();
    float pivot = child->Pivot()[axis];
    ap[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
    child->SetAnchoredPosition(ap);
}

// Hashes what the layout depends on: the group's size and settings, and the children with their
// sizes and pivots. Child positions are left out, so moving a child does not by itself start a
// rebuild.
std::uint64_t LayoutGroup::Signature() const {
    Hasher h;
    auto* rt = GetComponent<RectTransform>();
    if (rt) {
        Vector2 s = rt->Size();
        h.F(s.x);
        h.F(s.y);
    }
    h.I(padding.left);
    h.I(padding.right);
    h.I(padding.top);
    h.I(padding.bottom);
    h.I(static_cast<int>(childAlignment));
    for (RectTransform* c : LayoutChildren()) {
        // Ids are added in child order, so reordering or swapping children of equal size still
        // changes the hash.
        h.I(static_cast<std::int64_t>(c->InstanceId()));
        h.F(LayoutUtility::GetPreferredSize(c, 0));
        h.F(LayoutUtility::GetPreferredSize(c, 1));
        Vector2 sd = c->SizeDelta(), p = c->Pivot();
        h.F(sd.x);
        h.F(sd.y);
        h.F(p.x);
        h.F(p.y);
    }
    return h.h;
}

namespace {
TextAnchor ReadAnchor(const json::Value& v, const char* key, TextAnchor def) {
    // The copy in def is both the fallback and the output, so what the parser leaves in it is the
    // result.
    ParseTextAnchor(json::GetString(v, key), def);
    return def;
}
}  // namespace

void LayoutGroup::Read(const json::Value& v, LoadContext&) {
    if (auto* p = json::Member(v, "padding")) {
        if (p->IsObject()) {
            // In the object form a side that is not given becomes 0 and does not keep its old
            // value.
            padding.left = json::GetInt(*p, "left", 0);
            padding.right = json::GetInt(*p, "right", 0);
            padding.top = json::GetInt(*p, "top", 0);
            padding.bottom = json::GetInt(*p, "bottom", 0);
        } else if (p->IsArray() && p->Size() == 4) {  // [left, right, top, bottom]
            // The array form needs exactly four entries. An entry that is not a number keeps the
            // old side, and fractions are cut off, so 7.9 becomes 7.
            int* f[4] = {&padding.left, &padding.right, &padding.top, &padding.bottom};
            for (rapidjson::SizeType i = 0; i < 4; ++i)
                if ((*p)[i].IsNumber()) *f[i] = static_cast<int>((*p)[i].GetDouble());
        }
    }
    childAlignment = ReadAnchor(v, "childAlignment", childAlignment);
}

// ---- Horizontal / vertical

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& pref,
                                                 float& flex) const {
    // An uncontrolled child has its current size as both minimum and preferred size. Force-expand
    // still gives it a flexible share of at least 1, which widens its slot in LayoutAxis but not
    // the child itself.
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        pref = LayoutUtility::GetPreferredSize(child, axis);
        flex = std::max(0.0f, LayoutUtility::GetFlexibleSize(child, axis));
    } else {
        min = pref = child->SizeDelta()[axis];
        flex = 0;
    }
    if (expand) flex = std::max(flex, 1.0f);
}

// Adds sizes up along the main axis and takes the largest across it. Three children of 50 with
// spacing 10 and padding 5 + 5 need 150 + 20 + 10 = 180 along the row, or 50 + 10 = 60 across it.
float HorizontalOrVerticalLayoutGroup::TotalSize(int axis, bool preferred) const {
    const auto& kids = LayoutChildren();
    float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float total = 0;
    for (RectTransform* c : kids) {
        float mn, pf, fx;
        ChildSizes(c, axis, mn, pf, fx);
        float s = preferred ? pf : mn;
        total = axis == mainAxis_ ? total + s : std::max(total, s);
    }
    if (axis == mainAxis_ && !kids.empty()) total += spacing * static_cast<float>(kids.size() - 1);
    return pad + total;
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) const { return TotalSize(axis, true); }
float HorizontalOrVerticalLayoutGroup::MinSize(int axis) const { return TotalSize(axis, false); }

void HorizontalOrVerticalLayoutGroup::LayoutAxis(int axis) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    std::vector<RectTransform*> kids = LayoutChildren();  // small; SetChildRect reuses the buffer
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    float size = rt->Size()[axis];
    float padStart = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float inner = size - static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float align = AlignmentOnAxis(childAlignment, axis);
    // Across the main axis the children do not compete for room, so each is sized and aligned
    // alone.
    if (axis != mainAxis_) {
        for (RectTransform* c : kids) {
            float mn, pf, fx;
            ChildSizes(c, axis, mn, pf, fx);
            float s;
            // A controlled child fills the inner size if it is flexible, and otherwise takes its
            // preferred size up to that limit. The minimum wins over both: with inner 100 and
            // preferred 150 it gets 100, but 120 if its minimum is 120.
            if (!control) s = c->SizeDelta()[axis];
            else if (fx > 0) s = std::max(mn, inner);
            else s = std::max(mn, std::min(inner, pf));
            SetChildRect(c, axis, padStart + (inner - s) * align, s, control);
        }
        return;
    }
    // The first pass only sums up, because a child's share depends on the totals of all of them.
    float totalMin = 0, totalPref = 0, totalFlex = 0;
    for (RectTransform* c : kids) {
        float mn, pf, fx;
        ChildSizes(c, axis, mn, pf, fx);
        totalMin += mn;
        totalPref += pf;
        totalFlex += fx;
    }
    float gaps = kids.empty() ? 0 : spacing * static_cast<float>(kids.size() - 1);
    float avail = inner - gaps;
    float pos = padStart;
    // Extra room goes to flexible children; without any it shifts the row by the alignment.
    if (totalFlex <= 0 && avail > totalPref) pos += (avail - totalPref) * align;
    // Position between the minimum and preferred totals: with 100 and 200 and 150 available, t is
    // 0.5. Below the minimum it stays 0, so the children keep their minimum sizes and run past the
    // edge. Equal totals give 1, which avoids dividing by zero.
    float t = totalPref > totalMin ? std::clamp((avail - totalMin) / (totalPref - totalMin), 0.0f, 1.0f) : 1.0f;
    // Above 0 only when the preferred sizes fit, so shrinking and sharing out extra room never
    // happen together.
    float extra = std::max(0.0f, avail - totalPref);
    std::size_t n = kids.size();
    for (std::size_t k = 0; k < n; ++k) {
        // Reversing changes which child comes next, while pos still advances from the left or top.
        RectTransform* c = kids[reverseArrangement ? n - 1 - k : k];
        float mn, pf, fx;
        ChildSizes(c, axis, mn, pf, fx);
        // A child with preferred size 60 and t at 1, holding 1 of 3 flexible shares of 90 extra,
        // gets 60 + 30 = 90.
        float slot = mn + (pf - mn) * t + (totalFlex > 0 ? extra * fx / totalFlex : 0);
        if (control) {
            SetChildRect(c, axis, pos, slot, true);
        } else {
            // The child keeps its size and is aligned within its slot: 40 wide in a slot of 100 at
            // 0.5, it starts 30 in.
            float own = c->SizeDelta()[axis];
            SetChildRect(c, axis, pos + (slot - own) * align, own, false);
        }
        pos += slot + spacing;
    }
}

// Widths are settled before heights, so a child whose preferred height depends on its width is
// measured at the new width.
void HorizontalOrVerticalLayoutGroup::SetLayout() {
    LayoutAxis(0);
    LayoutAxis(1);
}

std::uint64_t HorizontalOrVerticalLayoutGroup::Signature() const {
    Hasher h;
    h.I(static_cast<std::int64_t>(LayoutGroup::Signature()));
    h.F(spacing);
    // Copied into an array so that the flags can be hashed as one run of bytes.
    bool flags[5] = {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight,
                     reverseArrangement};
    h.Add(flags, sizeof flags);
    return h.h;
}

void HorizontalOrVerticalLayoutGroup::Read(const json::Value& v, LoadContext& ctx) {
    LayoutGroup::Read(v, ctx);
    spacing = json::GetFloat(v, "spacing", spacing);
    childControlWidth = json::GetBool(v, "childControlWidth", childControlWidth);
    childControlHeight = json::GetBool(v, "childControlHeight", childControlHeight);
    childForceExpandWidth = json::GetBool(v, "childForceExpandWidth", childForceExpandWidth);
    childForceExpandHeight = json::GetBool(v, "childForceExpandHeight", childForceExpandHeight);
    reverseArrangement = json::GetBool(v, "reverseArrangement", reverseArrangement);
}

// ---- Grid

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    // Both counts are at least 1, even without children, so callers can divide by them.
    // PreferredSize sets them back to 0 for an empty grid.
    columns = rows = 1;
    if (n <= 0) return;
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        // Division rounded up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
        return;
    }
    if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = (n + rows - 1) / rows;
        return;
    }
    // With no fixed count, as many cells as fit go along the start axis. Adding one gap to the
    // room pairs every cell with a gap: width 320 with cells of 100 and gaps of 10 gives 330 / 110
    // = 3 columns. The 0.001 keeps rounding from losing a cell that fits exactly, and n is at
    // least 1 here, as the clamp needs.
    auto* rt = GetComponent<RectTransform>();
    Vector2 size = rt ? rt->Size() : Vector2(0);
    if (startAxis == StartAxis::Horizontal) {
        float w = size.x - static_cast<float>(padding.Horizontal());
        columns = std::clamp(static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))), 1, n);
        rows = (n + columns - 1) / columns;
    } else {
        float h = size.y - static_cast<float>(padding.Vertical());
        rows = std::clamp(static_cast<int>(std::floor((h + spacing.y + 0.001f) / (cellSize.y + spacing.y))), 1, n);
        columns = (n + rows - 1) / rows;
    }
}

void GridLayoutGroup::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    std::vector<RectTransform*> kids = LayoutChildren();
    int n = static_cast<int>(kids.size());
    int cols, rows;
    CellCounts(n, cols, rows);
    Vector2 size = rt->Size();
    // Size of the whole block of cells without padding. The alignment then moves this block as
    // one, so a last row that is not full is not centred by itself.
    Vector2 required(cols * cellSize.x + (cols - 1) * spacing.x, rows * cellSize.y + (rows - 1) * spacing.y);
    Vector2 inner(size.x - static_cast<float>(padding.Horizontal()), size.y - static_cast<float>(padding.Vertical()));
    Vector2 start(padding.left + (inner.x - required.x) * AlignmentOnAxis(childAlignment, 0),
                  padding.top + (inner.y - required.y) * AlignmentOnAxis(childAlignment, 1));
    bool flipX = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    bool flipY = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        // The start axis decides which index runs fastest. Child 5 lands at column 2, row 1 with
        // three columns filled across, or at column 1, row 2 with three rows filled downwards.
        int x = startAxis == StartAxis::Horizontal ? i % cols : i / rows;
        int y = startAxis == StartAxis::Horizontal ? i / cols : i % rows;
        // Mirroring the indices starts the filling at another corner: with 3 columns, column 0
        // becomes 2.
        if (flipX) x = cols - 1 - x;
        if (flipY) y = rows - 1 - y;
        // Each child is forced to the cell size, whatever size it prefers.
        SetChildRect(kids[i], 0, start.x + x * (cellSize.x + spacing.x), cellSize.x, true);
        SetChildRect(kids[i], 1, start.y + y * (cellSize.y + spacing.y), cellSize.y, true);
    }
}

float GridLayoutGroup::PreferredSize(int axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    int cols, rows;
    // The preferred width cannot rest on the current width, which may itself be derived from it,
    // so a roughly square grid is assumed: 10 children give ceil(3.16) = 4 columns. The height
    // does use CellCounts and so the present rectangle.
    if (axis == 0 && constraint == Constraint::Flexible) {
        cols = n > 0 ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))) : 0;
        rows = 0;
    } else {
        CellCounts(n, cols, rows);
        if (n == 0) cols = rows = 0;
    }
    int cells = axis == 0 ? cols : rows;
    float pad = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    // The floor of 0 stops an empty grid from subtracting a gap, leaving just the padding.
    return pad + cells * cellSize[axis] + std::max(0, cells - 1) * spacing[axis];
}

std::uint64_t GridLayoutGroup::Signature() const {
    Hasher h;
    h.I(static_cast<std::int64_t>(LayoutGroup::Signature()));
    h.F(cellSize.x);
    h.F(cellSize.y);
    h.F(spacing.x);
    h.F(spacing.y);
    // Packs three settings into one number, a decimal digit each, which keeps combinations apart
    // while each value is below 10.
    h.I(static_cast<int>(startCorner) * 100 + static_cast<int>(startAxis) * 10 + static_cast<int>(constraint));
    h.I(constraintCount);
    return h.h;
}

void GridLayoutGroup::Read(const json::Value& v, LoadContext& ctx) {
    LayoutGroup::Read(v, ctx);
    cellSize = json::GetVec2(v, "cellSize", cellSize);
    spacing = json::GetVec2(v, "spacing", spacing);
    std::string c = json::GetString(v, "startCorner");
    if (c == "UpperRight") startCorner = Corner::UpperRight;
    else if (c == "LowerLeft") startCorner = Corner::LowerLeft;
    else if (c == "LowerRight") startCorner = Corner::LowerRight;
    if (json::GetString(v, "startAxis") == "Vertical") startAxis = StartAxis::Vertical;
    std::string k = json::GetString(v, "constraint");
    if (k == "FixedColumnCount") constraint = Constraint::FixedColumnCount;
    else if (k == "FixedRowCount") constraint = Constraint::FixedRowCount;
    constraintCount = json::GetInt(v, "constraintCount", constraintCount);
}

// ---- ContentSizeFitter

ContentSizeFitter::~ContentSizeFitter() { Unregister(this); }
void ContentSizeFitter::OnEnable() {
    lastSignature = 0;
    Register(this);
}
void ContentSizeFitter::OnDisable() { Unregister(this); }

// Resizes the fitter's own rectangle, width first, so that the height is asked for at the new
// width. An unconstrained axis is not touched.
void ContentSizeFitter::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    FitMode modes[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        if (modes[axis] == FitMode::Unconstrained) continue;
        float s = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                  : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
    }
}

// Includes the current size as well as the preferred one, so a resize from outside also leads to a
// new fit.
std::uint64_t ContentSizeFitter::Signature() const {
    Hasher h;
    auto* rt = GetComponent<RectTransform>();
    h.I(static_cast<int>(horizontalFit) * 10 + static_cast<int>(verticalFit));
    if (rt) {
        h.F(LayoutUtility::GetPreferredSize(rt, 0));
        h.F(LayoutUtility::GetPreferredSize(rt, 1));
        Vector2 s = rt->Size();
        h.F(s.x);
        h.F(s.y);
    }
    return h.h;
}

void ContentSizeFitter::Read(const json::Value& v, LoadContext&) {
    auto mode = [&](const char* key, FitMode def) {
        std::string s = json::GetString(v, key);
        if (s == "MinSize") return FitMode::MinSize;
        if (s == "PreferredSize") return FitMode::PreferredSize;
        if (s == "Unconstrained") return FitMode::Unconstrained;
        // A missing or unknown name keeps the current mode.
        return def;
    };
    horizontalFit = mode("horizontalFit", horizontalFit);
    verticalFit = mode("verticalFit", verticalFit);
}

// ---- Rebuilder

namespace {
// Lays out one object and then everything below it; an inactive object ends the descent. The
// fitter runs before the group because the group divides up the size that the fitter sets.
// Children come last, since their own layout needs the rectangles given to them here.
void RebuildNode(GameObject* go) {
    if (!go->ActiveSelf()) return;
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->Enabled()) {
        f->SetLayout();
        f->lastSignature = f->Signature();
    }
    if (auto* g = go->GetComponent<LayoutGroup>(); g && g->Enabled()) {
        g->SetLayout();
        // Hashed after the layout, because SetLayout changes child sizes that are part of the
        // hash. An earlier hash would make the group look changed on the next call. A child that
        // resizes itself later in the descent still shows up as a change then.
        g->lastSignature = g->Signature();
    }
    for (Transform* ch : go->GetTransform()->Children()) RebuildNode(ch->GetGameObject());
}

// Number of ancestors, 0 for a root; RebuildChanged sorts by it.
int Depth(const Component* c) {
    int d = 0;
    for (Transform* t = c->GetTransform()->Parent(); t; t = t->Parent()) ++d;
    return d;
}
}  // namespace

// Lays out the subtree without comparing hashes. Parents of rect are not visited, and null does
// nothing.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) RebuildNode(rect->GetGameObject());
}

// Finds all changed components before laying any out, so the hashes compared reflect the state at
// the start of the call.
void LayoutRebuilder::RebuildChanged(World& world) {
    // Static so that its storage is reused from call to call; it must be cleared each time.
    static thread_local std::vector<std::pair<int, Component*>> dirty;
    dirty.clear();
    for (Component* c : Registered()) {
        // The list is shared by all worlds, so components of the others are passed over.
        if (c->GetGameObject()->GetWorld() != &world || !c->IsActiveAndEnabled()) continue;
        std::uint64_t sig = 0, last = 0;
        if (auto* g = dynamic_cast<LayoutGroup*>(c)) {
            sig = g->Signature();
            last = g->lastSignature;
        } else if (auto* f = dynamic_cast<ContentSizeFitter*>(c)) {
            sig = f->Signature();
            last = f->lastSignature;
        }
        if (sig != last) dirty.emplace_back(Depth(c), c);
    }
    // Parents first, and a whole subtree at a time, so nested groups lay out inside their
    // parents' final rectangles in the same frame.
    std::sort(dirty.begin(), dirty.end(), [](auto& a, auto& b) {
        // The instance id settles equal depths, so the order does not depend on when components
        // were registered.
        return a.first != b.first ? a.first < b.first : a.second->InstanceId() < b.second->InstanceId();
    });
    static thread_local std::vector<Transform*> rebuilt;
    rebuilt.clear();
    for (auto& [depth, c] : dirty) {
        Transform* t = c->GetTransform();
        bool covered = false;
        // An entry is skipped if its object or an ancestor has been rebuilt in this call. The sort
        // guarantees that ancestors come first: a changed group at depth 1 also covers a changed
        // fitter at depth 3 beneath it. The equality test handles a fitter and a group on the same
        // object.
        for (Transform* r : rebuilt) covered = covered || t == r || t->IsChildOf(r);
        if (covered) continue;
        RebuildNode(c->GetGameObject());
        rebuilt.push_back(t);
    }
}

}  // namespace engine
