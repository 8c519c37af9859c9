/*
 * Turns script text into a list of commands sorted by frame. LoadInputScript reads the file and
 * hands its text to ParseInputScript, which cuts comments, splits each line at white space and
 * checks the words for each command. Since words are split this way, a path or guid cannot contain
 * spaces.
 */
#include "app/runner/InputScript.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace marova::app {
namespace {
// The whole word must be a number: "1e2" gives 100, while "12x" fails because strtod stops at the
// x. `out` is written even on failure, so use it only after true.
bool Num(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && !*end;
}
}  // namespace

bool ParseInputScript(const std::string& text, const std::string& sourceName, std::vector<ScriptCommand>& out,
                      std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<ScriptCommand> cmds;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so the number in an error matches the line in the
        // file.
        ++lineNo;
        auto hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream ls(line);
        std::vector<std::string> w;
        for (std::string t; ls >> t;) w.push_back(t);
        if (w.empty()) continue;
        // Returns false so that a caller can report and leave in one statement. The quoted line
        // has already lost its comment.
        auto fail = [&](const std::string& why) {
            error = sourceName + ":" + std::to_string(lineNo) + ": " + why + " (\"" + line + "\")";
            return false;
        };
        double f;
        // The word count is tested first, as w[1] and w[2] are read after it. The cast back and
        // forth rejects fractions: 12.5 becomes 12 and no longer matches.
        if (w.size() < 3 || w[0] != "at" || !Num(w[1], f) || f < 0 || f != static_cast<double>(static_cast<std::int64_t>(f)))
            return fail("expected \"at FRAME COMMAND ...\"");
        ScriptCommand c;
        c.frame = static_cast<std::int64_t>(f);
        c.line = lineNo;
        const std::string& cmd = w[2];
        // `i` is the index of X, and Y must be the last word: "at 10 move 0 1" has 5 words, which
        // fits i = 3, while pointer has one word more and passes 4.
        auto xy = [&](size_t i) {
            double x, y;
            if (w.size() != i + 2 || !Num(w[i], x) || !Num(w[i + 1], y)) return false;
            c.x = static_cast<float>(x);
            c.y = static_cast<float>(y);
            return true;
        };
        if (cmd == "move") {
            c.kind = ScriptCommand::Kind::Move;
            if (!xy(3)) return fail("move expects X Y");
        } else if (cmd == "click") {
            c.kind = ScriptCommand::Kind::Click;
            if (w.size() != 4) return fail("click expects one PATH");
            c.path = w[3];
        } else if (cmd == "pointer") {
            if (w.size() < 4) return fail("pointer expects down|drag|up X Y");
            if (w[3] == "down")
                c.kind = ScriptCommand::Kind::PointerDown;
            else if (w[3] == "drag")
                c.kind = ScriptCommand::Kind::PointerDrag;
            else if (w[3] == "up")
                c.kind = ScriptCommand::Kind::PointerUp;
            else
                return fail("pointer expects down, drag or up");
            if (!xy(4)) return fail("pointer expects X Y");
        } else if (cmd == "clock") {
            c.kind = ScriptCommand::Kind::Clock;
            double s;
            // The plus sign is required and cut off before parsing, so "+30" gives 30. "+-5"
            // parses as -5 and is caught by the last test.
            if (w.size() != 4 || w[3].empty() || w[3][0] != '+' || !Num(w[3].substr(1), s) || s < 0)
                return fail("clock expects +SECONDS");
            c.seconds = s;
        } else if (cmd == "steer") {
            // Tile entities are pooled instances without a path of their own: they go by guid.
            if (w.size() == 5 && w[3] == "tile") {
                c.kind = ScriptCommand::Kind::SteerTile;
                c.path = w[4];
            } else {
                c.kind = ScriptCommand::Kind::Steer;
                if (w.size() != 4) return fail("steer expects one PATH or tile GUID");
                c.path = w[3];
            }
        } else if (cmd == "steer-arrow") {
            c.kind = ScriptCommand::Kind::SteerArrow;
            if (w.size() != 3) return fail("steer-arrow takes no argument");
        } else if (cmd == "quit") {
            c.kind = ScriptCommand::Kind::Quit;
            if (w.size() != 3) return fail("quit takes no argument");
        } else {
            return fail("unknown command " + cmd);
        }
        cmds.push_back(std::move(c));
    }
    // Lines run in frame order; lines of one frame in file order.
    std::stable_sort(cmds.begin(), cmds.end(), [](auto& a, auto& b) { return a.frame < b.frame; });
    // The caller's list is replaced only when every line was good; an error leaves it untouched.
    out = std::move(cmds);
    return true;
}

bool LoadInputScript(const std::string& file, std::vector<ScriptCommand>& out, std::string& error) {
    // Nothing translates line ends here, but a carriage return counts as white space when the
    // words are split, so CRLF files parse as well.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file + ": cannot open the input script";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseInputScript(ss.str(), file, out, error);
}

}  // namespace marova::app
