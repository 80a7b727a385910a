// voxtool import MODEL.vox --id NAME --category C --name-en TEXT --name-zh TEXT
//                [--desc-en TEXT --desc-zh TEXT] SOURCES
//
// Turns a MagicaVoxel file into a new locked level of the content sources (SOURCES is the
// assets folder of a source tree): the model source assets/models/imported/<NAME>.voxsrc, an
// entry in tools/tables/content.py and the tables and texts the generator writes from it, so
// time limit and reference score come from the generator's own simulation. The build then
// compiles the model and draws its gallery picture like every other model's.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "game/level/MVImporter.h"
#include "game/level/VoxModelSource.h"
#include "game/level/VoxScene.h"
#include "tools/voxtool/Commands.h"

namespace fs = std::filesystem;

namespace voxtool {
namespace {

using voximport::LevelModel;

// Floor for imported level ids: cmdImport starts from this number and moves past the highest id
// already in level.xml, so it is handed out only while no level has an id of 20001 or more.
constexpr int kFirstImportedLevel = 20001;  // bonus levels count up from 10001

// Returns 1 so that a caller can report and leave in one statement; status 2 is kept for a wrong
// command line.
int failWith(const std::string& line) {
    std::fprintf(stderr, "voxtool import: %s\n", line.c_str());
    return 1;
}

// The cast matters where char is signed: the bytes of a Chinese name are 0x80 and up, would
// compare as negative and be refused as control characters.
bool plainText(const std::string& s) {
    return std::none_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// A Python string literal: the names end up in content.py, which the generator runs.
std::string pyString(const std::string& s) {
    // Only the backslash and the quote are escaped, so a"b becomes "a\"b". A line break would end
    // the literal early, which is why cmdImport runs plainText over the texts first.
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// Keys for layer rows: printable ASCII except the row language's '.', '#' and space.
std::string layerKeys() {
    // '!' to '~' is 94 characters; without '.' and '#' 92 keys remain, and that is the number of
    // colours one pass of sourceText can hold.
    std::string k;
    for (char c = '!'; c <= '~'; ++c)
        if (c != '.' && c != '#') k += c;
    return k;
}

// Alpha is written only when the colour is not fully opaque: {255, 0, 0, 255} gives #ff0000, {255,
// 0, 0, 128} gives #ff000080.
std::string hex(const std::array<uint8_t, 4>& c) {
    char buf[16];
    if (c[3] == 255)
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c[0], c[1], c[2]);
    else
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c[0], c[1], c[2], c[3]);
    return buf;
}

// The model in the source language: one colour per palette index it uses, then character
// layers, in as many passes as the colours need keys.
std::string sourceText(const std::string& name, const std::string& from, const LevelModel& r,
                       const std::array<std::array<uint8_t, 4>, 256>& palette) {
    const MVGrid3& g = r.grid;
    std::set<int> used(g.cells.begin(), g.cells.end());
    // Cell value 0 is an empty cell and has no colour. Left in the set, it would make the colour
    // loop below read palette[-1].
    used.erase(0);
    std::string out = "# " + name + " (level model), imported by voxtool import from " + from;
    out += r.factor > 1 ? ", resampled " + std::to_string(r.factor) + ":1.\n" : ".\n";
    out += "size " + std::to_string(g.sx) + " " + std::to_string(g.sy) + " " + std::to_string(g.sz) + "\n";
    // Cell values count from 1 and the palette from 0, so cell 5 takes its colour from palette[4].
    // The number after '@' stays the cell value, because cmdImport expects the compiled cells to
    // equal the grid's.
    for (int c : used) out += "color c" + std::to_string(c) + " " + hex(palette[c - 1]) + " @" + std::to_string(c) + "\n";
    const std::string keys = layerKeys();
    std::vector<int> colours(used.begin(), used.end());
    // Each pass hands out the same characters again, for the next 92 colours: a model of 200
    // colours takes three passes, of 92, 92 and 16. A model without filled cells gets no pass at
    // all.
    for (size_t first = 0; first < colours.size(); first += keys.size()) {
        std::map<int, char> key;
        for (size_t i = first; i < std::min(colours.size(), first + keys.size()); ++i) {
            key[colours[i]] = keys[i - first];
            out += std::string("key ") + keys[i - first] + " c" + std::to_string(colours[i]) + "\n";
        }
        for (int y = 0; y < g.sy; ++y) {
            std::string rows;
            bool any = false;
            for (int z = g.sz - 1; z >= 0; --z) {  // the first row is the back
                std::string row;
                for (int x = 0; x < g.sx; ++x) {
                    // A cell whose colour belongs to another pass is missing from the map and is
                    // written as '.' here, just like an empty one.
                    auto k = key.find(g.at(x, y, z));
                    row += k == key.end() ? '.' : k->second;
                }
                while (!row.empty() && row.back() == '.') row.pop_back();
                any = any || !row.empty();
                // An empty row still gets one '.', so that it keeps its place; dropping it would
                // move the rows after it towards the back.
                rows += "  " + (row.empty() ? std::string(".") : row) + "\n";
            }
            if (any) out += "layer " + std::to_string(y) + "\n" + rows + "end\n";
        }
    }
    return out;
}

// A file that cannot be read gives the same empty text as an empty file, so callers must notice
// from what they fail to find in it.
std::string readText(const fs::path& p) {
    std::string s;
    if (!readFile(p.string(), s)) s.clear();
    return s;
}

// Runs the table generator; its last line of output on failure.
bool runGenerator(const fs::path& script, const fs::path& counts, std::string& message) {
    char log[] = "/tmp/voxtool_import_XXXXXX";
    // mkstemp replaces the X's in log with the name it chose; the reading and unlinking below
    // depend on that.
    const int fd = mkstemp(log);
    if (fd < 0) return message = "cannot create a temporary file", false;
    const pid_t pid = fork();
    if (pid == 0) {
        // Output and errors share one file, so the last line of a Python traceback can become the
        // message.
        dup2(fd, 1);
        dup2(fd, 2);
        const std::string s = script.string(), c = counts.string();
        execlp("python3", "python3", s.c_str(), "--counts", c.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails. The child is a copy of voxtool and must end here:
        // returning would run the rest of the import twice, and exit() could flush the inherited
        // stdio buffers a second time.
        _exit(127);
    }
    int status = 0;
    // Waiting comes before reading, so the log is complete. After a failed fork status stays 0,
    // which would look like a clean exit; the pid check further down catches that case.
    if (pid > 0) waitpid(pid, &status, 0);
    close(fd);
    std::string text = readText(log);
    unlink(log);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    // With the trailing line breaks gone, the text after the last remaining one is the last line:
    // "Traceback\nKeyError: 'x'" leaves "KeyError: 'x'".
    message = text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    if (pid < 0) return message = "cannot start python3", false;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127 && message.empty()) message = "cannot run python3";
    // A generator killed by a signal has no exit status and counts as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Works in two halves. Up to the compile check it only reads and refuses, leaving the sources
// untouched; then it writes the model source and the content entry and runs the generator, and
// undoes both writes if that step fails. Returns 0 on success, 1 on a refusal or failure, 2 on
// wrong usage.
int cmdImport(const Args& args) {
    std::map<std::string, std::string> opt;
    std::vector<std::string> files;
    static const std::set<std::string> known = {"--id", "--category", "--name-en", "--name-zh", "--desc-en", "--desc-zh"};
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) == 0) {
            // The argument after an option is taken as its value whatever it looks like, even if
            // it starts with "--". A repeated option keeps its last value.
            if (!known.count(args[i]) || i + 1 >= args.size()) return failWith("unknown option or missing value: " + args[i]);
            opt[args[i]] = args[i + 1];
            ++i;
        } else {
            files.push_back(args[i]);
        }
    }
    if (files.size() != 2 || !opt.count("--id") || !opt.count("--category") || !opt.count("--name-en") ||
        !opt.count("--name-zh")) {
        std::fprintf(stderr,
                     "usage: voxtool import MODEL.vox --id NAME --category 1-9 --name-en TEXT --name-zh TEXT "
                     "[--desc-en TEXT --desc-zh TEXT] SOURCES\n");
        return 2;
    }
    const std::string voxPath = files[0], id = opt["--id"];
    fs::path sources = fs::path(files[1]).lexically_normal();
    if (sources.filename().empty()) sources = sources.parent_path();  // "assets/"
    // The id is used as a file name, a Python key and part of a regular expression. These
    // characters, 48 at most, mean nothing special in any of them, so it is inserted unescaped.
    if (!std::regex_match(id, std::regex("[a-z][a-z0-9_]{0,47}")))
        return failWith("--id '" + id + "' must be lower-case letters, digits and '_', starting with a letter");
    int category = 0;
    if (!std::regex_match(opt["--category"], std::regex("[1-9]")))
        return failWith("--category '" + opt["--category"] + "' is not a gallery category 1..9");
    category = std::stoi(opt["--category"]);
    // Looking up a description that was not given adds it as an empty string, which passes both
    // checks and is later written as "".
    for (const char* o : {"--name-en", "--name-zh", "--desc-en", "--desc-zh"}) {
        if (!plainText(opt[o])) return failWith(std::string(o) + " holds a control character");
        // The limit counts bytes: a common Chinese character takes three in UTF-8, so about 66 of
        // them fit.
        if (opt[o].size() > 200) return failWith(std::string(o) + " is longer than 200 bytes");
    }
    if (opt["--name-en"].empty() || opt["--name-zh"].empty()) return failWith("a name may not be empty");

    // The source tree: SOURCES is its assets folder, the content file and generator sit beside it.
    std::error_code ec;
    // Links are resolved before the parent is taken, so a linked assets folder leads to the tree
    // it really lies in.
    const fs::path root = fs::weakly_canonical(fs::absolute(sources), ec).parent_path();
    const fs::path tables = root / "tools" / "tables";
    const fs::path contentPy = tables / "content.py", generator = tables / "make_tables.py";
    if (!fs::is_directory(sources / "xml" / "en") || !fs::is_directory(sources / "models"))
        return failWith(sources.string() + " is not a content source folder (no xml/en or models)");
    if (sources.filename() != "assets" && fs::weakly_canonical(fs::absolute(sources)).filename() != "assets")
        return failWith(sources.string() + ": the generator writes the tables of the folder named assets beside tools/tables");
    if (!fs::exists(contentPy) || !fs::exists(generator))
        return failWith("no table generator at " + generator.string() + " (the content file lives beside it)");

    // The name must be free: it becomes vox/<name>.vox and pic/<name>.png.
    const fs::path modelSource = sources / "models" / "imported" / (id + ".voxsrc");
    if (fs::exists(modelSource)) return failWith("'" + id + "' is already imported (" + modelSource.string() + ")");
    const std::string content = readText(contentPy);
    int nextLevel = kFirstImportedLevel;
    for (const char* table : {"level.xml", "island.xml", "skin.xml"}) {
        const std::string text = readText(sources / "xml" / "en" / table);
        // The plain search spares the regex on tables without the id. The regex then ignores the
        // same word in attributes that do not name a model.
        if (text.find("=\"" + id + "\"") != std::string::npos && std::regex_search(text, std::regex("(scene|model|voxname)=\"" + id + "\"")))
            return failWith("'" + id + "' is already a model of xml/en/" + table);
        if (std::string(table) == "level.xml") {
            static const std::regex idAttr("<level id=\"(\\d+)\"");
            // Takes the highest id plus one and leaves gaps unfilled: ids 10003, 20001 and 20004
            // give 20005.
            for (auto it = std::sregex_iterator(text.begin(), text.end(), idAttr); it != std::sregex_iterator(); ++it)
                nextLevel = std::max(nextLevel, std::stoi((*it)[1]) + 1);
        }
    }
    if (content.find("\"" + id + "\":") != std::string::npos) return failWith("'" + id + "' is already a name in " + contentPy.string());
    const std::string tableStart = "IMPORTED_LEVELS = {\n";
    const size_t open = content.find(tableStart);
    // The search starts on the line break that ends the opening line, not after it, so an empty
    // table, with its brace on the very next line, is found too. A missing table passes npos on,
    // and one test covers both cases.
    const size_t tableEnd = open == std::string::npos ? open : content.find("\n}", open + tableStart.size() - 1);
    if (tableEnd == std::string::npos) return failWith(contentPy.string() + " has no IMPORTED_LEVELS table");

    // The model.
    std::string bytes;
    if (!readFile(voxPath, bytes)) return 1;
    eng::Log::setEcho(false);  // the reader's own log lines would repeat the one below
    const LevelModel reduced = voximport::importLevelModel(bytes);
    if (reduced.refusal != voximport::VoxRefusal::None) return failWith(voxPath + ": " + reduced.why);
    const MVGrid3& g = reduced.grid;
    const std::string text = sourceText(id, fs::path(voxPath).filename().string(), reduced, reduced.palette);
    const VoxModelSource::Result compiled = VoxModelSource::Compile(text);
    // Reads the text back before anything is written: a lost colour index or a shifted row would
    // show up as a difference in the cells.
    if (!compiled.ok || compiled.voxels.cells != g.cells)
        return failWith("internal error: the model source of " + id + " does not compile back to the model");

    // Sources: the model, the content entry, then the generator over both.
    const std::string entry = "    " + pyString(id) + ": (" + std::to_string(category) + ", " + pyString(opt["--name-en"]) +
                              ", " + pyString(opt["--name-zh"]) + ", " + pyString(opt["--desc-en"]) + ", " +
                              pyString(opt["--desc-zh"]) + ", " + std::to_string(reduced.cubes) + ", " +
                              std::to_string(nextLevel) + "),";
    std::string edited = content;
    // tableEnd is the line break before the closing brace; one further on is the start of the
    // brace's line, so the entry becomes the table's last.
    edited.insert(tableEnd + 1, entry + "\n");
    fs::create_directories(modelSource.parent_path(), ec);
    std::string err;
    if (!eng::writeFileAtomic(modelSource.string(), text, &err)) return failWith("cannot write " + modelSource.string() + ": " + err);
    // Restores content.py from the text read at the start, so content must stay unedited; the new
    // entry goes into a copy.
    auto undo = [&] {
        eng::writeFileAtomic(contentPy.string(), content);
        fs::remove(modelSource, ec);
    };
    if (!eng::writeFileAtomic(contentPy.string(), edited, &err)) {
        undo();
        return failWith("cannot write " + contentPy.string() + ": " + err);
    }
    char countsName[] = "/tmp/voxtool_counts_XXXXXX";
    const int fd = mkstemp(countsName);
    // A header and a single tab-separated row for the new model: level, castle, 120, 10x8x12.
    const std::string counts = "kind\tname\tcubes\tsize\nlevel\t" + id + "\t" + std::to_string(reduced.cubes) + "\t" +
                               std::to_string(g.sx) + "x" + std::to_string(g.sy) + "x" + std::to_string(g.sz) + "\n";
    const bool wrote = fd >= 0 && write(fd, counts.data(), counts.size()) == static_cast<ssize_t>(counts.size());
    if (fd >= 0) close(fd);
    std::string message;
    // The generator is not started unless the counts were written in full. It has ended when the
    // call returns, so the file can be removed next.
    const bool generated = wrote && runGenerator(generator, countsName, message);
    unlink(countsName);
    if (!generated) {
        undo();
        // Put the tables back as the generator writes them without the new entry.
        std::string again;
        // Must follow undo(), or the generator would see the entry again. Its output goes into a
        // separate string so that the message of the first failure is the one reported.
        runGenerator(generator, "/dev/null", again);
        return failWith("the table generator refused the level: " + (message.empty() ? "no output" : message));
    }

    // What the generator made of it, from the English table it wrote.
    const std::string level = readText(sources / "xml" / "en" / "level.xml");
    std::smatch m;
    // [^>]* keeps the match inside one tag, so time and score cannot come from a later level.
    // longtime has to stand before maxscore in the row.
    const std::regex row("<level id=\"" + std::to_string(nextLevel) + "\"[^>]*longtime=\"(\\d+)\"[^>]*maxscore=\"(\\d+)\"");
    if (!std::regex_search(level, m, row)) return failWith("the generator wrote no row for level " + std::to_string(nextLevel));
    // m points into level rather than holding copies, so that string must stay unchanged until the
    // line is printed.
    std::printf("%s: level %d, model %s (%d x %d x %d, %d cubes%s), category %d, time limit %s s, reference score %s\n",
                voxPath.c_str(), nextLevel, id.c_str(), g.sx, g.sy, g.sz, reduced.cubes,
                reduced.factor > 1 ? (", resampled " + std::to_string(reduced.factor) + ":1").c_str() : "", category,
                m[1].str().c_str(), m[2].str().c_str());
    return 0;
}

}  // namespace voxtool
