#pragma once
// A script of timed inputs, one per line ("#" starts a comment):
//   at F move X Y              the "Move" action reads (X, Y) from frame F on
//   at F click PATH            a real click at the centre of a UI object ("UIStartForm/startBtn")
//   at F pointer down|drag|up X Y   screen coordinates
//   at F clock +SECONDS        advance the wall clock
//   at F steer PATH            autopilot towards a scene object
//   at F steer tile GUID       autopilot into a locked tile's entry ("ShallowSea_0")
//   at F steer-arrow           autopilot towards the guidance arrow's target
//   at F quit                  save and stop
#include <cstdint>
#include <string>
#include <vector>

namespace marova::app {

struct ScriptCommand {
    enum class Kind { Move, Click, PointerDown, PointerDrag, PointerUp, Clock, Steer, SteerTile, SteerArrow, Quit };
    std::int64_t frame = 0;
    Kind kind = Kind::Quit;
    float x = 0, y = 0;
    double seconds = 0;
    std::string path;
    int line = 0;
};

// Parses the whole script; on the first bad line returns false with "FILE:LINE: reason".
bool ParseInputScript(const std::string& text, const std::string& sourceName, std::vector<ScriptCommand>& out,
                      std::string& error);
bool LoadInputScript(const std::string& file, std::vector<ScriptCommand>& out, std::string& error);

}  // namespace marova::app
