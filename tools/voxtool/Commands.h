#pragma once
// voxtool's subcommands. Each lives in its own cmd_<name>.cpp; add a row here to register one.
#include <string>
#include <vector>

namespace voxtool {

using Args = std::vector<std::string>;  // the words after the subcommand name

struct Command {
    const char* name;
    const char* usage;
    int (*run)(const Args& args);  // the process exit code
};

int cmdInfo(const Args& args);
int cmdBuild(const Args& args);
int cmdCheck(const Args& args);
int cmdSave(const Args& args);
int cmdPictures(const Args& args);
int cmdImport(const Args& args);

inline const Command kCommands[] = {
    {"info", "info FILE.vox            print the model's sizes, build order, meshes and palette as JSON", cmdInfo},
    {"build", "build SOURCE -o FILE.vox compile a model source into a VOX file", cmdBuild},
    {"check", "check DATA-FOLDER [--resources DIR]  check the built tables, texts, models and pictures", cmdCheck},
    {"save", "save decode FILE | save encode JSONFILE FILE [--key N]  print a save's JSON text, or write one", cmdSave},
    {"pictures", "pictures DATA-FOLDER OUT-FOLDER [--fit SIZE]  draw every model of DATA-FOLDER/vox into OUT-FOLDER/<name>.png", cmdPictures},
    {"import", "import MODEL.vox --id NAME --category 1-9 --name-en TEXT --name-zh TEXT [--desc-en TEXT --desc-zh TEXT] SOURCES\n"
               "                           add a MagicaVoxel model as a new level to the content sources (an assets folder)", cmdImport},
};

// Whole file into `out`; false (with a message on stderr) when it cannot be read.
bool readFile(const std::string& path, std::string& out);

}  // namespace voxtool
