#pragma once
namespace marova::app {
// Parses the command line and runs the game (window or --headless) or a save tool.
int RunMain(int argc, char** argv);
}  // namespace marova::app
