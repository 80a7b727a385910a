// The model language's parser and painter (see VoxModelSource.h). It writes VOX bytes; it must not
// touch the game's data folder.
#include "game/level/VoxModelSource.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include "game/level/MVMainChunk.h"

namespace {

// Carries only the message. The helpers that throw it do not know where they are in the text;
// Compiler::run catches it and adds the current line number.
struct Error {
    std::string text;
};

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool isColourLiteral(std::string_view t) {
    if (t.size() != 7 && t.size() != 9) return false;
    if (t[0] != '#') return false;
    return std::all_of(t.begin() + 1, t.end(), isHex);
}

// A word that reads as a colour, well-formed or not ("#ff00" is a mistyped colour, not a comment).
bool looksLikeColour(std::string_view t) {
    return t.size() > 1 && t[0] == '#' && std::all_of(t.begin() + 1, t.end(), isHex);
}

// Whitespace-separated words, stopping at a comment: a word starting with '#' that is not a
// hex colour, or any '#' word at the start of the line.
std::vector<std::string_view> words(std::string_view line) {
    // The words are views into the caller's text and stay valid only as long as it does, so
    // anything kept beyond the statement, such as a colour name, is copied into a string.
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        std::string_view w = line.substr(i, j - i);
        // "color red #ff00" keeps its third word, so colorCmd can report the bad colour, while
        // "size 4 4 4 # small" ends after the third 4. A '#' as the first word starts a comment
        // even when hex digits follow it.
        if (w[0] == '#' && (out.empty() || !looksLikeColour(w))) break;
        out.push_back(w);
        i = j;
    }
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole word has to be consumed: "12x" and "3.5" stop early and are rejected, as are an empty
// word, a leading '+' and a value too large for int.
int toInt(std::string_view w, const char* what) {
    int v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    if (ec != std::errc() || p != w.data() + w.size())
        throw Error{std::string(what) + " must be a whole number, not '" + std::string(w) + "'"};
    return v;
}

double toNumber(std::string_view w, const char* what) {
    double v = 0;
    auto [p, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
    // from_chars also accepts "inf" and "nan", so the finite check is needed to keep them out of
    // the distance tests of the shapes.
    if (ec != std::errc() || p != w.data() + w.size() || !std::isfinite(v))
        throw Error{std::string(what) + " must be a number, not '" + std::string(w) + "'"};
    return v;
}

// The first character can be neither a digit nor '@', so a name cannot be mistaken for a palette
// index. The casts matter because the ctype functions are undefined for negative char values.
bool validName(std::string_view n) {
    if (n.empty() || !(std::isalpha(static_cast<unsigned char>(n[0])) || n[0] == '_')) return false;
    return std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Holds the state of one compilation: the grid, palette, names, keys and any open layer. Use a
// fresh object for each text, since run neither resets these members nor keeps the grid, which it
// moves into the result.
class Compiler {
public:
    VoxModelSource::Result run(std::string_view text) {
        VoxModelSource::Result res;
        // Starting from the default palette gives a colour to indices that are painted as "@N"
        // without a color line of their own.
        for (int i = 0; i < 256; ++i)
            for (int k = 0; k < 4; ++k)
                palette_[i][k] = static_cast<uint8_t>(std::lround(MVMainChunk::defaultPalatte[i][k] * 255.0f));
        try {
            size_t pos = 0;
            // The <= lets an empty text, or the end after a final newline, count as one last empty
            // line. It ends the loop too, because pos then becomes size + 1.
            while (pos <= text.size()) {
                size_t nl = text.find('\n', pos);
                if (nl == std::string_view::npos) nl = text.size();
                ++line_;
                std::string_view ln = text.substr(pos, nl - pos);
                pos = nl + 1;
                // Inside a layer the line bypasses words(), because there each character is a
                // cell: '#' starts no comment and blanks between cells count as columns.
                if (layerY0_ >= 0) {
                    layerRow(trim(ln));
                    continue;
                }
                statement(words(ln));
            }
            if (layerY0_ >= 0) {
                // Points the error at the opening 'layer' line instead of the last line of the
                // text.
                line_ = layerLine_;
                throw Error{"layer without 'end'"};
            }
            if (!grid_) {
                line_ = 1;
                throw Error{"no 'size' line"};
            }
        } catch (const Error& e) {
            // On failure only the line and message are filled in; ok stays false and the partly
            // painted grid is not handed out.
            res.line = line_;
            res.error = e.text;
            return res;
        }
        res.ok = true;
        res.voxels = std::move(*grid_);
        res.palette = palette_;
        // Counted from the finished grid, so cells painted twice count once and cells emptied with
        // "none" do not count.
        res.cubes = static_cast<int>(std::count_if(res.voxels.cells.begin(), res.voxels.cells.end(),
                                                   [](uint8_t c) { return c != 0; }));
        return res;
    }

private:
    void statement(const std::vector<std::string_view>& w) {
        if (w.empty()) return;
        const std::string_view cmd = w[0];
        if (cmd == "size") return sizeCmd(w);
        if (cmd == "color" || cmd == "colour") return colorCmd(w);
        if (cmd == "key") return keyCmd(w);
        // Colours and keys do not depend on the grid and may come before 'size'. The commands
        // below dereference grid_, so this check has to stay ahead of them.
        if (!grid_) throw Error{"'size' must come before '" + std::string(cmd) + "'"};
        if (cmd == "box") return boxCmd(w);
        if (cmd == "sphere") return sphereCmd(w);
        if (cmd == "cylinder") return cylinderCmd(w);
        if (cmd == "layer") return layerCmd(w);
        if (cmd == "end") throw Error{"'end' without 'layer'"};
        throw Error{"unknown command '" + std::string(cmd) + "'"};
    }

    // n includes the command word itself, so "size X Y Z" is checked with 4.
    static void arity(const std::vector<std::string_view>& w, size_t n, const char* usage) {
        if (w.size() != n) throw Error{std::string("expected: ") + usage};
    }

    void sizeCmd(const std::vector<std::string_view>& w) {
        arity(w, 4, "size X Y Z");
        if (grid_) throw Error{"'size' given twice"};
        int s[3];
        for (int i = 0; i < 3; ++i) {
            s[i] = toInt(w[1 + i], "a size");
            // The limit of 256 keeps every coordinate within 0 to 255, which WriteVOX relies on
            // when it stores each one in a single byte.
            if (s[i] < 1 || s[i] > 256) throw Error{"each size must be 1 to 256"};
        }
        grid_.emplace(s[0], s[1], s[2]);
    }

    void colorCmd(const std::vector<std::string_view>& w) {
        if (w.size() != 3 && w.size() != 4) throw Error{"expected: color NAME #rrggbb[aa] [@INDEX]"};
        const std::string name(w[1]);
        // "none" is reserved because colour() turns it into 0, the empty cell, before it looks at
        // the names.
        if (!validName(name) || name == "none") throw Error{"'" + name + "' cannot name a colour"};
        if (names_.count(name)) throw Error{"colour '" + name + "' defined twice"};
        if (!isColourLiteral(w[2])) throw Error{"colour must be #rrggbb or #rrggbbaa, not '" + std::string(w[2]) + "'"};
        std::array<uint8_t, 4> rgba{0, 0, 0, 255};
        // Reads one byte per pair of digits: "#ff8000" gives 255, 128, 0 and leaves alpha at 255,
        // while nine characters run a fourth round that sets alpha.
        for (size_t i = 0; i * 2 + 1 < w[2].size(); ++i) {
            int v = 0;
            std::from_chars(w[2].data() + 1 + 2 * i, w[2].data() + 3 + 2 * i, v, 16);
            rgba[i] = static_cast<uint8_t>(v);
        }
        int index = 0;
        if (w.size() == 4) {
            if (w[3].size() < 2 || w[3][0] != '@') throw Error{"palette index must be written @N"};
            index = toInt(w[3].substr(1), "a palette index");
            if (index < 1 || index > 255) throw Error{"palette index must be 1 to 255"};
            if (defined_[index]) throw Error{"palette index @" + std::to_string(index) + " already used"};
        } else {
            // Takes the lowest free index. An index handed out here counts as used, so a later
            // color line that asks for it with @N fails; colours with fixed indices are best
            // defined first.
            index = 1;
            while (index <= 255 && defined_[index]) ++index;
            if (index > 255) throw Error{"more than 255 colours"};
        }
        defined_[index] = true;
        // Cells hold index c and 0 means empty, so colour c sits in entry c - 1. The last entry,
        // 255, is out of reach here and keeps its default.
        palette_[index - 1] = rgba;
        names_[name] = index;
    }

    // A colour by name, "none" (empties cells) or a palette index "@N".
    int colour(std::string_view w) {
        if (w == "none") return 0;
        if (!w.empty() && w[0] == '@') {
            // The index need not have been defined by a color line; it then shows the default
            // palette entry.
            const int i = toInt(w.substr(1), "a palette index");
            if (i < 1 || i > 255) throw Error{"palette index must be 1 to 255"};
            return i;
        }
        auto it = names_.find(std::string(w));
        if (it == names_.end()) throw Error{"unknown colour '" + std::string(w) + "'"};
        return it->second;
    }

    void keyCmd(const std::vector<std::string_view>& w) {
        arity(w, 3, "key CHAR COLOUR");
        // '.' is reserved for cells a layer leaves alone. The size is counted in bytes, so a
        // character that takes several bytes in UTF-8 is refused.
        if (w[1].size() != 1 || w[1][0] == '.' || w[1][0] == '#')
            throw Error{"a key is one character other than '.' and '#'"};
        // The colour is resolved now, so its name must already be defined. Giving the same key
        // again replaces it for later layers only, as earlier rows are already painted.
        keys_[static_cast<unsigned char>(w[1][0])] = colour(w[2]);
    }

    void paint(int x, int y, int z, int c) {
        if (grid_->inside(x, y, z)) grid_->at(x, y, z) = static_cast<uint8_t>(c);
    }

    // Both corners are included and may come in either order: 3 to 1 on an axis becomes 1 to 3 and
    // fills three cells. Unlike the round shapes, which are clipped, a box that leaves the grid is
    // an error.
    void boxCmd(const std::vector<std::string_view>& w) {
        arity(w, 8, "box X0 Y0 Z0 X1 Y1 Z1 COLOUR");
        int v[6];
        for (int i = 0; i < 6; ++i) v[i] = toInt(w[1 + i], "a box corner");
        const int c = colour(w[7]);
        for (int i = 0; i < 3; ++i) {
            if (v[i] > v[i + 3]) std::swap(v[i], v[i + 3]);
            if (v[i] < 0 || v[i + 3] >= grid_->length(i)) throw Error{"box reaches outside the grid"};
        }
        for (int x = v[0]; x <= v[3]; ++x)
            for (int y = v[1]; y <= v[4]; ++y)
                for (int z = v[2]; z <= v[5]; ++z) paint(x, y, z, c);
    }

    // Tests the whole-number position of each grid cell against the centre, which may be
    // fractional or outside the grid. Radius 1.5 around a cell reaches the neighbour at offset (1,
    // 1, 0), as 2 <= 2.25, but not (1, 1, 1), as 3 > 2.25.
    void sphereCmd(const std::vector<std::string_view>& w) {
        arity(w, 6, "sphere X Y Z RADIUS COLOUR");
        double p[4];
        for (int i = 0; i < 4; ++i) p[i] = toNumber(w[1 + i], "a sphere value");
        if (p[3] <= 0 || p[3] > 512) throw Error{"radius must be above 0 and at most 512"};
        const int c = colour(w[5]);
        const double r2 = p[3] * p[3];
        for (int x = 0; x < grid_->sx; ++x)
            for (int y = 0; y < grid_->sy; ++y)
                for (int z = 0; z < grid_->sz; ++z) {
                    const double dx = x - p[0], dy = y - p[1], dz = z - p[2];
                    if (dx * dx + dy * dy + dz * dz <= r2) paint(x, y, z, c);
                }
    }

    // cylinder [x|y|z] X Y Z RADIUS LENGTH COLOUR: base centre, then LENGTH cells along +axis.
    void cylinderCmd(const std::vector<std::string_view>& w) {
        // k is the position of the first number: 1 without an axis word, where the axis defaults
        // to y, and 2 with one.
        size_t k = 1;
        int axis = 1;
        if (w.size() == 8) {
            if (w[1] == "x") axis = 0;
            else if (w[1] == "y") axis = 1;
            else if (w[1] == "z") axis = 2;
            else throw Error{"cylinder axis must be x, y or z"};
            k = 2;
        } else if (w.size() != 7) {
            throw Error{"expected: cylinder [x|y|z] X Y Z RADIUS LENGTH COLOUR"};
        }
        double p[4];
        for (int i = 0; i < 4; ++i) p[i] = toNumber(w[k + i], "a cylinder value");
        const int len = toInt(w[k + 4], "a cylinder length");
        if (p[3] <= 0 || p[3] > 512) throw Error{"radius must be above 0 and at most 512"};
        if (len < 1) throw Error{"cylinder length must be at least 1"};
        const int c = colour(w[k + 5]);
        // The two axes across the cylinder: y and z for x, x and z for y, x and y for z.
        const int a1 = axis == 0 ? 1 : 0, a2 = axis == 2 ? 1 : 2;
        // Only the position along the axis is rounded; the other two stay fractional, so the
        // circle can be centred between cells. A base of 2.5 with length 4 starts at 3 and fills 3
        // to 6.
        const int start = static_cast<int>(std::lround(p[axis]));
        for (int x = 0; x < grid_->sx; ++x)
            for (int y = 0; y < grid_->sy; ++y)
                for (int z = 0; z < grid_->sz; ++z) {
                    const int q[3] = {x, y, z};
                    if (q[axis] < start || q[axis] >= start + len) continue;
                    const double d1 = q[a1] - p[a1], d2 = q[a2] - p[a2];
                    if (d1 * d1 + d2 * d2 <= p[3] * p[3]) paint(x, y, z, c);
                }
    }

    // layer Y [Y2]: the rows that follow, up to 'end', paint heights Y..Y2, back row first.
    void layerCmd(const std::vector<std::string_view>& w) {
        if (w.size() != 2 && w.size() != 3) throw Error{"expected: layer Y [Y2]"};
        int y0 = toInt(w[1], "a layer height"), y1 = w.size() == 3 ? toInt(w[2], "a layer height") : y0;
        if (y0 > y1) std::swap(y0, y1);
        if (y0 < 0 || y1 >= grid_->sy) throw Error{"layer height outside the grid"};
        // Setting layerY0_ to 0 or more switches run() to layer rows from the next line on, so it
        // must come after the checks.
        layerY0_ = y0, layerY1_ = y1, layerLine_ = line_, layerRows_ = 0;
    }

    void layerRow(std::string_view row) {
        // Blank lines do not use up a row. Because rows arrive trimmed, empty cells at the left
        // edge have to be written as '.', not as spaces.
        if (row.empty()) return;
        if (row == "end") {
            layerY0_ = -1;
            return;
        }
        // With a depth of 8 the first row lands on z = 7 and the eighth on z = 0. Missing rows,
        // like short ones, leave their cells untouched.
        const int z = grid_->sz - 1 - layerRows_;
        if (z < 0) throw Error{"layer has more rows than the grid is deep (" + std::to_string(grid_->sz) + ")"};
        if (static_cast<int>(row.size()) > grid_->sx)
            throw Error{"layer row is longer than the grid is wide (" + std::to_string(grid_->sx) + ")"};
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const unsigned char ch = static_cast<unsigned char>(row[x]);
            // Skipped cells keep what was painted earlier; a key set to "none" holds 0 and does
            // empty the cell.
            if (ch == '.' || ch == ' ') continue;
            if (keys_[ch] < 0) throw Error{std::string("no key for '") + row[x] + "'"};
            for (int y = layerY0_; y <= layerY1_; ++y) paint(x, y, z, keys_[ch]);
        }
        ++layerRows_;
    }

    int line_ = 0;
    // Empty until 'size' has been read, which also serves as the test for whether a size was
    // given.
    std::optional<MVGrid3> grid_;
    VoxModelSource::Palette palette_{};
    bool defined_[256] = {};
    std::map<std::string, int> names_;
    // -1 marks a character without a key, since 0 is a real value meaning "none".
    std::array<int, 256> keys_ = [] {
        std::array<int, 256> k{};
        k.fill(-1);
        return k;
    }();
    // A layerY0_ of -1 means no layer is open.
    int layerY0_ = -1, layerY1_ = -1, layerLine_ = 0, layerRows_ = 0;
};

// Writes the lowest byte first whatever the machine's byte order: 150 becomes 96 00 00 00 in hex.
void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// id must have at least four characters. content and children are byte counts that leave out this
// 12-byte header.
void chunkHeader(std::string& out, const char* id, uint32_t content, uint32_t children) {
    out.append(id, 4);
    put32(out, content);
    put32(out, children);
}

}  // namespace

VoxModelSource::Result VoxModelSource::Compile(std::string_view text) { return Compiler().run(text); }

std::string VoxModelSource::WriteVOX(const MVGrid3& voxels, const Palette& palette) {
    uint32_t count = 0;
    for (uint8_t c : voxels.cells) count += c != 0;
    // Sizes are worked out first because MAIN states the total of its children before they are
    // written. Each is a 12-byte header plus content: one cube gives 24 + 20 + 1036 = 1080, and
    // 1100 with the 20 bytes in front.
    const uint32_t sizeBytes = 12 + 12, xyziBytes = 12 + 4 + 4 * count, rgbaBytes = 12 + 1024;
    std::string out;
    out.reserve(20 + sizeBytes + xyziBytes + rgbaBytes);
    out += "VOX ";
    put32(out, 150);
    chunkHeader(out, "MAIN", 0, sizeBytes + xyziBytes + rgbaBytes);
    // The file is z-up: file (x, y, z) = game (x, z, y).
    chunkHeader(out, "SIZE", 12, 0);
    put32(out, voxels.sx);
    put32(out, voxels.sz);
    put32(out, voxels.sy);
    chunkHeader(out, "XYZI", 4 + 4 * count, 0);
    put32(out, count);
    for (int x = 0; x < voxels.sx; ++x)
        for (int y = 0; y < voxels.sy; ++y)
            for (int z = 0; z < voxels.sz; ++z)
                if (const uint8_t c = voxels.at(x, y, z)) {
                    out += static_cast<char>(x);
                    out += static_cast<char>(z);
                    out += static_cast<char>(y);
                    out += static_cast<char>(c);
                }
    chunkHeader(out, "RGBA", 1024, 0);
    // Entry 0 belongs to colour index 1 in the file as well, so the palette is written without
    // shifting.
    for (const auto& e : palette) out.append(reinterpret_cast<const char*>(e.data()), 4);
    return out;
}
