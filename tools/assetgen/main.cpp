// Builds the battle asset pack: assetgen <output folder> [<source folder>]
#include <exception>
#include <iostream>

#include "ConfTexts.h"
#include "Packs.h"
#include "content/Stats_Guns.h"
#include "content/Stats_Perks.h"

// Returns 2 for a wrong argument count, 1 when a std::exception ends the run, and 0 on success.
int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: assetgen <output folder> [<source folder>]\n";
        return 2;
    }
    try {
        // With one argument the source folder is the compiled-in ASSETGEN_SOURCE_DIR. The writers
        // below share this object, so the closing line can report one count; an exception in one
        // skips those after it.
        assetgen::PackWriter out(argv[1], argc == 3 ? argv[2] : ASSETGEN_SOURCE_DIR);
        assetgen::writeMapPack(out);
        assetgen::writeFighterPack(out);
        assetgen::writeBattlePack(out);
        Stats_Guns::Init();
        Stats_Perks::Init();
        assetgen::writeConfTexts(out);
        assetgen::writeFrontPack(out);
        std::cout << "assetgen: " << out.filesWritten() << " files in " << out.root().string() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "assetgen: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
