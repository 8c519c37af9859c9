// Reading and expanding the sprite recipe. Every problem names the file, the sprite and the layer.
#include "tools/spritegen/SpriteRecipe.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <thread>

#include "engine/core/Json.h"
#include "engine/platform/Platform.h"

namespace spritegen {
namespace fs = std::filesystem;
namespace json = engine::json;
using Alloc = json::Document::AllocatorType;

namespace {

constexpr float kPi = 3.14159265358979f;

// Polygon corners from sin/cos are snapped to 1/4096 of the box, so the bytes do not hang on the
// last bit of the maths library.
float Snap(float v) {
    return std::round(v * 4096.0f) / 4096.0f;
}

// The name becomes a file path under the sprite folder, so it must stay relative and must not
// climb out. ".." is refused anywhere, even in "a..b", and backslash and colon are not in the
// allowed set. The cast is needed because isalnum is undefined for negative char values.
bool NameIsSafe(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("..") != std::string::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '/' || c == '.';
    });
}

// The text form of a value put inside a longer string. Other numbers use the stream's default of
// six significant digits; lists, objects and the rest come out as JSON.
std::string Text(const json::Value& v) {
    if (v.IsString()) return v.GetString();
    if (v.IsInt()) return std::to_string(v.GetInt());
    if (v.IsNumber()) {
        std::ostringstream s;
        s << v.GetDouble();
        return s.str();
    }
    return json::ToString(v);
}

// Holds pointers, not copies: the values belong to a recipe document or to the scratch allocator
// in Entry and must outlive the Vars.
struct Vars {
    std::map<std::string, const json::Value*> values;
    std::string number;  // "{n}", empty outside a series
};

// Replaces "$name" and "{n}" in one pass; inserted text is not scanned again. With col = "ff0000",
// "#$col" becomes "#ff0000", and for number 3 "lv{n}" becomes "lv3".
std::string ReplaceInString(const std::string& s, const Vars& vars) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '$') {
            // Takes the longest run of letters, digits and '_', so "$colour" never matches a
            // variable "col". A lone '$' or an unknown name stays in the text as written.
            size_t j = i + 1;
            while (j < s.size() && (std::isalnum(static_cast<unsigned char>(s[j])) || s[j] == '_')) ++j;
            auto it = vars.values.find(s.substr(i + 1, j - i - 1));
            if (j > i + 1 && it != vars.values.end()) {
                out += Text(*it->second);
                i = j;
                continue;
            }
        }
        if (!vars.number.empty() && s.compare(i, 3, "{n}") == 0) {
            out += vars.number;
            i += 3;
            continue;
        }
        out += s[i++];
    }
    return out;
}

// A copy of v with the variables put in.
void Substitute(const json::Value& v, const Vars& vars, json::Value& out, Alloc& a) {
    if (v.IsString()) {
        std::string s = v.GetString();
        // A string that is nothing but "$name" is replaced by the value itself, keeping its JSON
        // type. With r = 0.2, "$r" becomes the number 0.2, which a radius needs; going through
        // ReplaceInString it would become the string "0.2".
        if (s.size() > 1 && s[0] == '$') {
            auto it = vars.values.find(s.substr(1));
            if (it != vars.values.end()) {
                // The value may use other variables, never itself (so a loop cannot form).
                Vars inner = vars;
                inner.values.erase(s.substr(1));
                Substitute(*it->second, inner, out, a);
                return;
            }
        }
        s = ReplaceInString(s, vars);
        out.SetString(s.c_str(), rapidjson::SizeType(s.size()), a);
    } else if (v.IsArray()) {
        out.SetArray();
        for (auto& e : v.GetArray()) {
            json::Value c;
            Substitute(e, vars, c, a);
            out.PushBack(c, a);
        }
    } else if (v.IsObject()) {
        out.SetObject();
        for (auto& m : v.GetObject()) {
            // Member names are copied as written; variables work in values alone.
            json::Value k(m.name, a), c;
            Substitute(m.value, vars, c, a);
            out.AddMember(k, c, a);
        }
    } else {
        out.CopyFrom(v, a);
    }
}

struct Transform {
    float dx = 0, dy = 0, scale = 1;
    Point Apply(Point p) const { return {0.5f + (p.x - 0.5f) * scale + dx, 0.5f + (p.y - 0.5f) * scale + dy}; }
};

// Works in two phases: AddFile for all files, then Expand. Styles are gathered in the first phase,
// so a sprite may use a style from a file added later. A failure writes the message to the
// caller's string and ends the build.
class Builder {
public:
    explicit Builder(std::string& error) : error_(error) {}

    // After a failure the Builder must not be used further: styles_ may already point into this
    // document, which is freed on return.
    bool AddFile(const std::string& name, const std::string& text) {
        auto doc = std::make_unique<json::Document>();
        doc->Parse(text.c_str(), text.size());
        if (doc->HasParseError() || !doc->IsObject())
            return Fail(name,
                        "not a JSON object (parse error at offset " + std::to_string(doc->GetErrorOffset()) + ")");
        if (auto* styles = json::Member(*doc, "styles")) {
            if (!styles->IsObject()) return Fail(name, "\"styles\" must be an object of layer lists");
            for (auto& m : styles->GetObject()) {
                if (!m.value.IsArray())
                    return Fail(name, std::string("style \"") + m.name.GetString() + "\" must be a list of layers");
                // styles_ is shared by all files, so a style name must be unique across the whole
                // recipe and not just in its file.
                if (!styles_.emplace(m.name.GetString(), &m.value).second)
                    return Fail(name, std::string("style \"") + m.name.GetString() + "\" is defined twice");
            }
        }
        files_.push_back({name, std::move(doc)});
        return true;
    }

    // Appends sprites in file order, and within a file the "sprites" list before "series". On
    // failure out keeps the sprites finished so far.
    bool Expand(Recipe& out) {
        for (auto& [file, doc] : files_) {
            int size = json::GetInt(*doc, "size", 128);
            if (size < 8 || size > 1024) return Fail(file, "\"size\" must be 8..1024");
            if (auto* list = json::Member(*doc, "sprites")) {
                if (!list->IsArray()) return Fail(file, "\"sprites\" must be a list");
                for (auto& s : list->GetArray())
                    if (!Entry(file, s, size, nullptr, out)) return false;
            }
            if (auto* list = json::Member(*doc, "series")) {
                if (!list->IsArray()) return Fail(file, "\"series\" must be a list");
                for (auto& s : list->GetArray()) {
                    // "to" defaults to 0, below the default "from" of 1, so leaving out both is an
                    // error rather than an empty series. Both ends count: 1 to 1000 differs by 999
                    // and is the longest range allowed.
                    int from = json::GetInt(s, "from", 1), to = json::GetInt(s, "to", 0);
                    if (to < from || to - from > 999)
                        return Fail(file, "series \"" + json::GetString(s, "name") +
                                              "\": \"from\"..\"to\" must be a range of up to 1000");
                    for (int n = from; n <= to; ++n)
                        if (!Entry(file, s, size, &n, out)) return false;
                }
            }
        }
        return true;
    }

private:
    // Returns false so that a caller can report and leave in one statement.
    bool Fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }

    // Builds one finished sprite from one entry; n is the number within a series, or null for a
    // plain sprite. The variables must be complete before the name and layers are read, since both
    // may use them.
    bool Entry(const std::string& file, const json::Value& s, int size, const int* n, Recipe& out) {
        if (!s.IsObject()) return Fail(file, "a sprite entry must be an object");
        Vars vars;
        if (n) vars.number = std::to_string(*n);
        if (auto* v = json::Member(s, "vars"); v && v->IsObject())
            for (auto& m : v->GetObject()) vars.values[m.name.GetString()] = &m.value;
        // Ramps are stored after "vars", so a ramp replaces a variable of the same name.
        if (auto* r = json::Member(s, "ramps"); r && r->IsObject())
            for (auto& m : r->GetObject()) {
                if (!m.value.IsArray() || m.value.Empty())
                    return Fail(file, json::GetString(s, "name") + ": ramp \"" + m.name.GetString() +
                                          "\" must be a non-empty list");
                int from = json::GetInt(s, "from", 1);
                // The ramp repeats over the series. With "from" 1 and three items, numbers 1, 2, 3
                // pick items 0, 1, 2 and number 4 picks item 0 again. Outside a series the first
                // item is taken.
                int k = n ? ((*n - from) % int(m.value.Size())) : 0;
                vars.values[m.name.GetString()] = &m.value[rapidjson::SizeType(k)];
            }
        SpritePlan plan;
        plan.source = file;
        plan.name = ReplaceInString(json::GetString(s, "name"), vars);
        if (!NameIsSafe(plan.name))
            return Fail(file, "sprite name \"" + plan.name + "\" must be a relative path of letters, digits, _ - / .");
        // Checked after substitution and across all files, since two sprites of one name would
        // write the same file. A series whose name does not change with the number fails here at
        // its second entry.
        if (!names_.insert(plan.name).second) return Fail(file, "sprite \"" + plan.name + "\" is drawn twice");
        // A single number makes a square sprite; a list of two integers, width then height,
        // replaces both sides.
        plan.width = plan.height = json::GetInt(s, "size", size);
        if (auto* wh = json::Member(s, "size");
            wh && wh->IsArray() && wh->Size() == 2 && (*wh)[0].IsInt() && (*wh)[1].IsInt()) {
            plan.width = (*wh)[0].GetInt();
            plan.height = (*wh)[1].GetInt();
        }
        if (plan.width < 8 || plan.height < 8 || plan.width > 1024 || plan.height > 1024)
            return Fail(file, plan.name + ": size must be 8..1024");
        // Named styles are laid down first, in the order listed, and the entry's own "layers" go
        // on top.
        std::vector<std::string> styles;
        if (auto* st = json::Member(s, "style")) {
            if (st->IsString())
                styles.push_back(st->GetString());
            else if (st->IsArray())
                for (auto& e : st->GetArray()) styles.push_back(Text(e));
        }
        // Owns the substituted JSON while this sprite is expanded. The finished layers hold their
        // own copies, so nothing points into it once Entry returns.
        json::Document scratch;
        for (const std::string& style : styles) {
            auto it = styles_.find(style);
            if (it == styles_.end()) return Fail(file, plan.name + ": unknown style \"" + style + "\"");
            if (!Layers(plan, *it->second, vars, {}, scratch.GetAllocator(), 0)) return false;
        }
        if (auto* l = json::Member(s, "layers")) {
            if (!l->IsArray()) return Fail(file, plan.name + ": \"layers\" must be a list");
            if (!Layers(plan, *l, vars, {}, scratch.GetAllocator(), 0)) return false;
        }
        if (plan.layers.empty()) return Fail(file, plan.name + ": no layers");
        out.sprites.push_back(std::move(plan));
        return true;
    }

    // Appends the layers of one list to the plan, going into a style wherever a layer says "use".
    // t and vars carry the placement and variables down, and because each level changes its own
    // copies, the layers that follow a "use" are not affected by it.
    bool Layers(SpritePlan& plan, const json::Value& list, const Vars& vars, Transform t, Alloc& a, int depth) {
        // Styles may refer to each other freely, so a cycle is caught by depth alone: the first
        // list is depth 0 and a ninth nested "use" fails.
        if (depth > 8) return Fail(plan.source, plan.name + ": styles nest too deep (a style uses itself?)");
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            json::Value v;
            Substitute(list[i], vars, v, a);
            // Counts the layers already in the plan, including those from styles, so the number in
            // a message can differ from the position in the list being read.
            std::string where = plan.name + " layer " + std::to_string(plan.layers.size() + 1);
            if (!v.IsObject()) return Fail(plan.source, where + ": a layer must be an object");
            if (auto* use = json::Member(v, "use")) {
                auto it = styles_.find(Text(*use));
                if (it == styles_.end()) return Fail(plan.source, where + ": unknown style \"" + Text(*use) + "\"");
                Transform inner = t;
                float sc = json::GetFloat(v, "scale", 1);
                engine::Vector2 off = json::GetVec2(v, "offset", engine::Vector2(0));
                // The offset is measured in the space of the surrounding style, so the outer scale
                // applies to it: inside a style drawn at 0.5, an offset of 0.2 moves by 0.1. This
                // makes inner equal to applying the inner transform first and then t.
                inner.dx = t.dx + off.x * t.scale;
                inner.dy = t.dy + off.y * t.scale;
                inner.scale = t.scale * sc;
                // The used style may get its own colours: "vars" here override the sprite's.
                Vars own = vars;
                // The values were substituted along with the layer, so "$name" in them already
                // means the outer variable. own points into v, which lives until the nested call
                // returns.
                if (auto* ov = json::Member(v, "vars"); ov && ov->IsObject())
                    for (auto& m : ov->GetObject()) own.values[m.name.GetString()] = &m.value;
                if (!Layers(plan, *it->second, own, inner, a, depth + 1)) return false;
                continue;
            }
            Layer layer;
            if (!ReadLayer(v, t, layer, plan.source + ": " + where)) return false;
            plan.layers.push_back(std::move(layer));
        }
        return true;
    }

    // The list must have exactly count items, and out must have room for them. A null v, meaning
    // an absent key, fails with the same message as a wrong list.
    bool Numbers(const json::Value* v, size_t count, float* out, const std::string& where, const char* key) {
        if (!v || !v->IsArray() || v->Size() != count)
            return Fail(where, std::string("\"") + key + "\" must be a list of " + std::to_string(count) + " numbers");
        for (rapidjson::SizeType i = 0; i < count; ++i) {
            if (!(*v)[i].IsNumber()) return Fail(where, std::string("\"") + key + "\" must hold numbers");
            out[i] = float((*v)[i].GetDouble());
        }
        return true;
    }

    // Appends the points with t already applied, so the layer's points are in sprite coordinates.
    bool Points(const json::Value* v, const Transform& t, std::vector<Point>& out, const std::string& where,
                const char* key) {
        if (!v || !v->IsArray()) return Fail(where, std::string("\"") + key + "\" must be a list of [x, y]");
        for (auto& p : v->GetArray()) {
            float xy[2];
            if (!Numbers(&p, 2, xy, where, key)) return false;
            out.push_back(t.Apply({xy[0], xy[1]}));
        }
        return true;
    }

    // The first shape key found in this order decides the kind, and further shape keys in the same
    // layer are ignored. Positions go through t.Apply and lengths are multiplied by t.scale; a new
    // shape must do both or it will not follow a scaled style.
    bool ReadLayer(const json::Value& v, const Transform& t, Layer& l, const std::string& where) {
        // Sized for the longest list asked of Numbers below, which is 4.
        float n[4];
        if (auto* c = json::Member(v, "circle")) {
            if (!Numbers(c, 3, n, where, "circle")) return false;
            l.kind = Layer::Kind::Circle;
            l.center = t.Apply({n[0], n[1]});
            l.radius = n[2] * t.scale;
        } else if (auto* e = json::Member(v, "ellipse")) {
            if (!Numbers(e, 4, n, where, "ellipse")) return false;
            l.kind = Layer::Kind::Ellipse;
            l.center = t.Apply({n[0], n[1]});
            l.rx = n[2] * t.scale;
            l.ry = n[3] * t.scale;
            // Shape::Distance divides by both radii.
            if (l.rx <= 0 || l.ry <= 0) return Fail(where, "ellipse radii must be > 0");
        } else if (auto* r = json::Member(v, "rect")) {
            if (!Numbers(r, 4, n, where, "rect")) return false;
            l.kind = Layer::Kind::Rect;
            // Moving the corner and scaling the sides gives the same rect as transforming all four
            // corners, because the transform has one scale and no rotation.
            Point p = t.Apply({n[0], n[1]});
            l.x = p.x;
            l.y = p.y;
            l.w = n[2] * t.scale;
            l.h = n[3] * t.scale;
            l.radius = json::GetFloat(v, "radius", 0) * t.scale;
        } else if (auto* p = json::Member(v, "polygon")) {
            l.kind = Layer::Kind::Polygon;
            if (!Points(p, t, l.points, where, "polygon")) return false;
            if (l.points.size() < 3) return Fail(where, "a polygon needs 3 points or more");
        } else if (auto* g = json::Member(v, "regular")) {
            if (!Numbers(g, 4, n, where, "regular")) return false;
            // The fraction is cut off: 5.9 means 5 sides.
            int sides = int(n[3]);
            if (sides < 3 || sides > 64) return Fail(where, "\"regular\" needs 3..64 sides");
            float inner = json::GetFloat(v, "inner", 0), rot = json::GetFloat(v, "rotate", 0) * kPi / 180.0f;
            l.kind = Layer::Kind::Polygon;
            // An "inner" above 0 makes a star: corners alternate between the full radius and that
            // fraction of it. Five sides with inner 0.5 give 10 corners, the odd ones at half the
            // radius.
            int corners = inner > 0 ? sides * 2 : sides;
            for (int k = 0; k < corners; ++k) {
                // y grows downward, so -pi/2 puts the first corner at the top, and a positive
                // "rotate" turns clockwise on screen.
                float ang = rot - kPi / 2 + 2 * kPi * float(k) / float(corners);
                float rad = (inner > 0 && (k % 2)) ? n[2] * inner : n[2];
                // Snapping comes before the transform, so a shape gets the same corner values
                // wherever a style places it.
                l.points.push_back(t.Apply({Snap(n[0] + rad * std::cos(ang)), Snap(n[1] + rad * std::sin(ang))}));
            }
        } else if (auto* ln = json::Member(v, "line")) {
            l.kind = Layer::Kind::Line;
            if (!Points(ln, t, l.points, where, "line")) return false;
            if (l.points.size() < 2) return Fail(where, "a line needs 2 points or more");
        } else if (auto* tx = json::Member(v, "text")) {
            l.kind = Layer::Kind::Text;
            l.text = Text(*tx);
            for (char c : l.text) {
                bool lit;
                // The cell itself does not matter here; the call just asks whether the font knows
                // the character. Without this test TextBoxes would leave a blank space with no
                // message.
                if (!GlyphCell(c, 0, 0, lit)) return Fail(where, std::string("the icon font has no '") + c + "'");
            }
            if (!Numbers(json::Member(v, "at"), 2, n, where, "at")) return false;
            l.center = t.Apply({n[0], n[1]});
            l.height = json::GetFloat(v, "height", 0.3f) * t.scale;
        } else {
            return Fail(where, "needs one of circle, ellipse, rect, polygon, regular, line, text, use");
        }
        // A width is set even for layers without a stroke; Paint uses it just for strokes and
        // lines.
        l.width = json::GetFloat(v, "width", l.kind == Layer::Kind::Line ? 0.05f : 0.03f) * t.scale;
        std::string fill = json::GetString(v, "fill"), stroke = json::GetString(v, "stroke");
        // An empty or absent colour means none and leaves the flag false. The assignment inside
        // the test sets the flag and catches a bad colour at once.
        if (!fill.empty() && !(l.hasFill = ParseColor(fill, l.fill)))
            return Fail(where, "fill \"" + fill + "\" is not #rrggbb or #rrggbbaa");
        if (!stroke.empty() && !(l.hasStroke = ParseColor(stroke, l.stroke)))
            return Fail(where, "stroke \"" + stroke + "\" is not #rrggbb or #rrggbbaa");
        // A layer with neither colour would paint nothing visible.
        if (!l.hasFill && !l.hasStroke) return Fail(where, "needs a fill or a stroke colour");
        return true;
    }

    // The caller's string, which must outlive the Builder.
    std::string& error_;
    // Owns the parsed documents that styles_ points into, so entries must stay until expansion is
    // over. Their order is the order of the sprites.
    std::vector<std::pair<std::string, std::unique_ptr<json::Document>>> files_;
    std::map<std::string, const json::Value*> styles_;
    // Final sprite names seen so far, over all files.
    std::set<std::string> names_;
};

}  // namespace

bool Recipe::Has(const std::string& name) const {
    return std::any_of(sprites.begin(), sprites.end(), [&](const SpritePlan& s) { return s.name == name; });
}

// All files are added before any is expanded, so the order of the texts does not decide whether a
// style is found; it does decide the order of the sprites.
bool LoadRecipeTexts(const std::vector<std::pair<std::string, std::string>>& namedTexts, Recipe& out,
                     std::string& error) {
    Builder b(error);
    for (auto& [name, text] : namedTexts)
        if (!b.AddFile(name, text)) return false;
    return b.Expand(out);
}

// Reads the *.json files directly in the folder, not those in subfolders.
bool LoadRecipeDir(const std::string& dir, Recipe& out, std::string& error) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".json") files.push_back(e.path());
    // A folder that cannot be opened gives an empty loop and sets ec, so this must be tested
    // before the list is judged empty.
    if (ec) {
        error = dir + ": cannot list the recipe folder (" + ec.message() + ")";
        return false;
    }
    // Directory order is unspecified; sorting gives the same sprite order, and the same first
    // error, on each run.
    std::sort(files.begin(), files.end());
    std::vector<std::pair<std::string, std::string>> texts;
    for (auto& f : files) {
        std::string text;
        if (!engine::Platform::ReadPackagedFile(f.string(), text)) {
            error = f.string() + ": cannot read";
            return false;
        }
        texts.emplace_back(f.string(), std::move(text));
    }
    if (texts.empty()) {
        error = dir + ": no *.json recipe";
        return false;
    }
    return LoadRecipeTexts(texts, out, error);
}

// Layers are painted in plan order, so a later one covers an earlier one.
Image RenderSprite(const SpritePlan& plan) {
    Image img(plan.width, plan.height);
    for (const Layer& l : plan.layers) img.Paint(l);
    return img;
}

bool WriteSprites(const Recipe& recipe, const std::string& assetDir, std::string& error) {
    // Sprites are independent: draw them on every core, then write them in recipe order.
    std::vector<std::vector<unsigned char>> pngs(recipe.sprites.size());
    // next++ hands each index to one thread, and a thread writes only the slot it drew, so the
    // results need no lock.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < pngs.size(); i = next++) pngs[i] = RenderSprite(recipe.sprites[i]).EncodePng();
    };
    // hardware_concurrency may return 0, which the clamp turns into 1. One is taken off because
    // this thread works too: with 8 cores, 7 threads are started.
    std::vector<std::thread> threads(std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16) - 1);
    for (auto& t : threads) t = std::thread(work);
    work();
    // Joining must come before the loop below reads pngs.
    for (auto& t : threads) t.join();
    fs::path root = fs::path(assetDir) / "Assets/Main/UI/UISprites";
    for (size_t i = 0; i < pngs.size(); ++i) {
        fs::path file = root / (recipe.sprites[i].name + ".png");
        std::error_code ec;
        // An error here is not reported on its own; without the folder the file does not open, and
        // the test below catches that.
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pngs[i].data()), std::streamsize(pngs[i].size()));
        // An empty buffer means the encoding failed. Sprites written before the failure stay on
        // disk.
        if (pngs[i].empty() || !out) {
            error = file.string() + ": cannot write the sprite";
            return false;
        }
    }
    return true;
}

// Draws the sprites in recipe order, 16 to a row, for viewing at a glance. cell must be more than
// 4, since 2 pixels of margin on each side are taken off and the rest is a divisor.
bool WriteContactSheet(const Recipe& recipe, const std::string& pngPath, int cell, std::string& error) {
    int count = int(recipe.sprites.size());
    // Rounds up: 17 sprites give (17 + 15) / 16 = 2 rows. An empty recipe still gets one row of
    // plain ground, as the image needs some height.
    int columns = 16, rows = (count + columns - 1) / columns;
    Image sheet(columns * cell, std::max(1, rows) * cell);
    Layer ground;
    ground.kind = Layer::Kind::Rect;
    ground.w = ground.h = 1;
    ground.hasFill = ParseColor("#2c5d7cff", ground.fill);
    sheet.Paint(ground);
    std::vector<unsigned char> out = sheet.Bytes();
    for (int i = 0; i < count; ++i) {
        const SpritePlan& s = recipe.sprites[size_t(i)];
        std::vector<unsigned char> px = RenderSprite(s).Bytes();
        // Sprite pixels per sheet pixel, chosen so the longer side fills the cell. A 128 pixel
        // sprite in a cell of 68 gives 128 / 64 = 2, so sheet pixel 10 reads sprite pixel 20.
        float k = float(std::max(s.width, s.height)) / float(cell - 4);
        int ox = (i % columns) * cell + 2, oy = (i / columns) * cell + 2;
        for (int y = 0; y < cell - 4; ++y)
            for (int x = 0; x < cell - 4; ++x) {
                int sx = int(float(x) * k), sy = int(float(y) * k);
                // The shorter side of a non-square sprite ends early and the rest of the cell
                // keeps the ground colour.
                if (sx >= s.width || sy >= s.height) continue;
                const unsigned char* p = &px[(size_t(sy) * s.width + sx) * 4];
                unsigned char* d = &out[(size_t(oy + y) * sheet.Width() + ox + x) * 4];
                // Plain mixing by the sprite's alpha is enough because the ground is opaque; the
                // sheet's own alpha byte is left at 255.
                for (int c = 0; c < 3; ++c) d[c] = (unsigned char)((p[c] * p[3] + d[c] * (255 - p[3])) / 255);
            }
    }
    std::vector<unsigned char> png = EncodePng(sheet.Width(), sheet.Height(), out);
    std::ofstream file(pngPath, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (png.empty() || !file) {
        error = pngPath + ": cannot write the contact sheet";
        return false;
    }
    return true;
}

}  // namespace spritegen
