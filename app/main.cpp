/*
 * Passes the command line to RunMain and returns its exit code.
 */
#include "app/runner/Runner.h"

int main(int argc, char** argv) { return marova::app::RunMain(argc, argv); }
