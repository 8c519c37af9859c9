// tablec: compiles data tables from their text form to the binary form the game loads.
//   tablec <input.txt> <output.bytes>
//   tablec --dir <tables folder> <output folder>
#include <cstdio>
#include <string>

#include "game/data/TableCompiler.h"

int main(int argc, char** argv) {
    std::string error;
    bool ok;
    if (argc == 4 && std::string(argv[1]) == "--dir")
        ok = Marova::CompileTableDir(argv[2], argv[3], error);
    else if (argc == 3 && argv[1][0] != '-')
        ok = Marova::CompileTableFile(argv[1], argv[2], error);
    else {
        std::fprintf(stderr,
                     "usage: tablec <input.txt> <output.bytes>\n       tablec --dir <tables folder> <output folder>\n");
        return 2;
    }
    if (!ok) {
        std::fprintf(stderr, "tablec: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
