// The save record to and from its JSON text (see UserDataJson.h). It must keep every member's name
// and order: saved files depend on them.
#include "game/data/UserDataJson.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <type_traits>

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

#include "engine/core/Log.h"
#include "game/data/NumText.h"


namespace {

template <class T>
constexpr size_t capOf() {
    return std::is_same_v<T, std::string> ? UserDataJson::maxTextEntries : UserDataJson::maxEntries;
}

// The cap of a record field that is a container.
template <class F>
constexpr size_t fieldCap() {
    return std::is_same_v<F, Nullable<std::vector<std::string>>> ? UserDataJson::maxTextEntries
                                                                   : UserDataJson::maxEntries;
}

// A text cut to the byte cap, never inside a UTF-8 sequence.
std::string_view capped(const std::string& s) {
    if (s.size() <= UserDataJson::maxStringBytes) return s;
    size_t n = UserDataJson::maxStringBytes;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return std::string_view(s).substr(0, n);
}

// ---- writing ----

void putString(std::string& o, std::string_view s) {
    static const char* hex = "0123456789abcdef";
    o.push_back('"');
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"': o += "\\\""; break;
        case '\\': o += "\\\\"; break;
        case '\b': o += "\\b"; break;
        case '\f': o += "\\f"; break;
        case '\n': o += "\\n"; break;
        case '\r': o += "\\r"; break;
        case '\t': o += "\\t"; break;
        default:
            if (c < 0x20) {
                o += "\\u00";
                o.push_back(hex[c >> 4]);
                o.push_back(hex[c & 15]);
            } else if (c == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x85) {
                o += "\\u0085";  // next-line, escaped like the line separators
                ++i;
            } else if (c == 0xE2 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
                       (static_cast<unsigned char>(s[i + 2]) == 0xA8 || static_cast<unsigned char>(s[i + 2]) == 0xA9)) {
                o += static_cast<unsigned char>(s[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                i += 2;
            } else {
                o.push_back(static_cast<char>(c));
            }
        }
    }
    o.push_back('"');
}

struct Writer {
    std::string& o;
    bool first = true;

    void name(const char* n) {
        if (!first) o.push_back(',');
        first = false;
        o.push_back('"');
        o += n;
        o += "\":";
    }
    void value(int v) { o += std::to_string(v); }
    void value(float v) {
        const std::string t = NumText::floatText(v);
        if (t == "NaN" || t == "Infinity" || t == "-Infinity") putString(o, t);
        else o += t;
    }
    void value(const DateTime& d) { putString(o, UserDataJson::dateText(d)); }
    void value(const std::string& s) { putString(o, capped(s)); }
    void value(const NText& s) {
        if (s.isNull()) o += "null";
        else putString(o, capped(s));
    }
    template <class T>
    void value(const Nullable<std::vector<T>>& list) {
        if (list.isNull()) {
            o += "null";
            return;
        }
        o.push_back('[');
        for (size_t i = 0; i < list.size() && i < capOf<T>(); ++i) {
            if (i) o.push_back(',');
            value(list[i]);
        }
        o.push_back(']');
    }
    template <class V>
    void value(const Nullable<Dict<int, V>>& map) {
        if (map.isNull()) {
            o += "null";
            return;
        }
        o.push_back('{');
        bool firstEntry = true;
        size_t written = 0;
        for (auto& [k, v] : map) {
            if (written++ == capOf<V>()) break;
            if (!firstEntry) o.push_back(',');
            firstEntry = false;
            o.push_back('"');
            o += std::to_string(k);
            o += "\":";
            value(v);
        }
        o.push_back('}');
    }
    template <class R>
    void record(R& r) {
        o.push_back('{');
        Writer w{o};
        r.eachField(w);
        o.push_back('}');
    }
    void value(const LevelData& d) { record(const_cast<LevelData&>(d)); }
    void value(const IslandData& d) { record(const_cast<IslandData&>(d)); }

    template <class T>
    void operator()(const char* n, const T& v) {
        name(n);
        value(v);
    }
};

// ---- reading; a value of the wrong shape leaves the field as it was ----
//
// The text is parsed into a plain tree (members in file order, looked up by a scan) rather than
// an ordered map, which looks every new key up among the ones it holds. A key met twice counts
// once, with its last value, as the ordered map had it.

using Value = rapidjson::Value;

bool nameIs(const Value& name, std::string_view n) {
    if (name.GetStringLength() != n.size()) return false;
    const char* a = name.GetString();
    for (size_t i = 0; i < n.size(); ++i)
        if (a[i] != n[i]) return false;
    return true;
}
std::string_view text(const Value& v) { return std::string_view(v.GetString(), v.GetStringLength()); }

// The last member called `n`, or null.
const Value* member(const Value& obj, std::string_view n) {
    for (auto m = obj.MemberEnd(); m != obj.MemberBegin();) {
        --m;
        if (nameIs(m->name, n)) return &m->value;
    }
    return nullptr;
}

bool read(const Value& j, int& out) {
    if (j.IsInt64()) {
        const int64_t v = j.GetInt64();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (j.IsUint64()) return false;  // above INT64_MAX
    if (j.IsDouble()) {
        const double v = j.GetDouble();
        // Range first: converting a value outside it is undefined.
        if (!(v >= INT32_MIN && v <= INT32_MAX) || v != static_cast<double>(static_cast<int64_t>(v))) return false;
        out = static_cast<int>(v);
        return true;
    }
    return false;
}

bool read(const Value& j, float& out) {
    double v;
    if (j.IsInt64()) v = static_cast<double>(j.GetInt64());
    else if (j.IsUint64()) v = static_cast<double>(j.GetUint64());
    else if (j.IsDouble()) v = j.GetDouble();
    else return false;
    // A float cannot hold it (the shortest text of FLT_MAX reads a hair above it, and stays).
    const double edge = static_cast<double>(FLT_MAX) * (1 + 1e-7);
    if (!(v >= -edge && v <= edge)) return false;
    out = static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
    return true;
}

bool read(const Value& j, DateTime& out) { return j.IsString() && UserDataJson::parseDate(std::string(text(j)), out); }

bool read(const Value& j, std::string& out) {
    if (!j.IsString()) return false;
    const std::string_view t = text(j);
    out = std::string(t.size() <= UserDataJson::maxStringBytes ? t : capped(std::string(t)));
    return true;
}

bool read(const Value& j, NText& out) {
    if (j.IsNull()) {
        out.setNull();
        return true;
    }
    std::string s;
    if (!read(j, s)) return false;
    out = std::move(s);
    return true;
}

template <class R>
bool readRecord(const Value& j, R& r);

bool read(const Value& j, LevelData& out) { return readRecord(j, out); }
bool read(const Value& j, IslandData& out) { return readRecord(j, out); }

template <class T>
bool read(const Value& j, Nullable<std::vector<T>>& out) {
    if (j.IsNull()) {
        out.setNull();
        return true;
    }
    if (!j.IsArray()) return false;
    std::vector<T> list;
    list.reserve(std::min<size_t>(j.Size(), capOf<T>()));
    for (const Value& e : j.GetArray()) {
        if (list.size() == capOf<T>()) break;  // the rest is dropped (logged by the caller)
        T v{};
        if (!read(e, v)) return false;
        list.push_back(std::move(v));
    }
    out = std::move(list);
    return true;
}

template <class V>
bool read(const Value& j, Nullable<Dict<int, V>>& out) {
    if (j.IsNull()) {
        out.setNull();
        return true;
    }
    if (!j.IsObject()) return false;
    Dict<int, V> map;
    map.reserve(std::min<size_t>(j.MemberCount(), capOf<V>()));
    for (auto m = j.MemberBegin(); m != j.MemberEnd(); ++m) {
        // Keys past the cap are never read; a key met again takes its later value.
        int key = 0;
        if (!NumText::toInt(text(m->name), key)) {
            if (map.size() == capOf<V>()) continue;
            return false;
        }
        const bool known = map.contains(key);
        if (!known && map.size() == capOf<V>()) continue;
        V v{};
        if (!read(m->value, v)) {
            bool later = false;  // only the last value of a key counts
            for (auto n = m + 1; n != j.MemberEnd() && !later; ++n) later = nameIs(n->name, text(m->name));
            if (later) continue;
            return false;
        }
        if (known) map[key] = std::move(v);
        else map.add(key, std::move(v));
    }
    out = std::move(map);
    return true;
}

// Reads the fields of a record from an object. The game writes members in field order, so the
// next field is looked for where the last one was found; any order still reads, and when a name
// is met twice the last one counts.
struct Reader {
    const Value& obj;
    bool unique = false;  // no name twice: the first match is the last
    rapidjson::SizeType next = 0;

    explicit Reader(const Value& o) : obj(o) {
        if (obj.MemberCount() <= 8) return;  // a small record is scanned from the end
        std::vector<std::string_view> names;
        names.reserve(obj.MemberCount());
        for (auto m = obj.MemberBegin(); m != obj.MemberEnd(); ++m) names.push_back(text(m->name));
        std::sort(names.begin(), names.end());
        unique = std::adjacent_find(names.begin(), names.end()) == names.end();
    }
    const Value* find(std::string_view n) {
        if (!unique) return member(obj, n);
        const rapidjson::SizeType count = obj.MemberCount();
        for (rapidjson::SizeType k = 0; k < count; ++k) {
            const rapidjson::SizeType at = (next + k) % count;
            if (nameIs(obj.MemberBegin()[at].name, n)) {
                next = at + 1;
                return &obj.MemberBegin()[at].value;
            }
        }
        return nullptr;
    }

    template <class T>
    void operator()(const char* n, T& field) {
        const Value* it = find(n);
        if (!it) return;
        T v = field;
        if (!read(*it, v)) return;
        field = std::move(v);
        if (it->IsArray() && it->Size() > fieldCap<T>())
            eng::Log::warning(std::string("save: ") + n + " holds more than " + std::to_string(fieldCap<T>()) +
                              " entries; the rest is dropped");
        else if (it->IsString() && it->GetStringLength() > UserDataJson::maxStringBytes)
            eng::Log::warning(std::string("save: ") + n + " is longer than " +
                              std::to_string(UserDataJson::maxStringBytes) + " bytes; it is cut");
    }
};

template <class R>
bool readRecord(const Value& j, R& r) {
    if (!j.IsObject()) return false;
    R fresh{};
    Reader rd(j);
    fresh.eachField(rd);
    r = fresh;
    return true;
}

// Members past the caps are dropped, counted in file order: at most maxEntries in one object and
// maxMembers in the whole text (members inside dropped values still count). Warns once.
struct Bounds {
    size_t total = 0;
    bool told = false;
    std::string topKey;

    void walk(Value& v, int depth) {
        if (v.IsArray()) {
            for (Value& e : v.GetArray()) walk(e, depth + 1);
            return;
        }
        if (!v.IsObject()) return;
        size_t count = 0, keep = v.MemberCount();
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
            if (depth == 1) topKey = std::string(text(m->name));
            const bool ok = ++count <= UserDataJson::maxEntries && ++total <= UserDataJson::maxMembers;
            if (!ok && keep == v.MemberCount()) keep = count - 1;
            if (!ok && !told) {
                eng::Log::warning("save: " + (depth <= 1 ? std::string("the record") : topKey) + " holds more than " +
                                  std::to_string(total > UserDataJson::maxMembers ? UserDataJson::maxMembers
                                                                                  : UserDataJson::maxEntries) +
                                  " entries; the rest is dropped");
                told = true;
            }
            walk(m->value, depth + 1);
        }
        if (keep < v.MemberCount()) v.EraseMember(v.MemberBegin() + keep, v.MemberEnd());
    }
};

// Whether the text holds a \u escape of a low surrogate at all (a save never does).
bool escapesLowSurrogate(std::string_view t) {
    for (size_t i = t.find("\\u"); i != std::string_view::npos; i = t.find("\\u", i + 1))
        if (i + 3 < t.size() && (t[i + 2] == 'd' || t[i + 2] == 'D') && std::strchr("cdefCDEF", t[i + 3]) && t[i + 3])
            return true;
    return false;
}

// A \u escape of a lone low surrogate decodes to the bytes ED B0..BF; the parser takes it, the
// save format does not (a sound text never holds one).
bool loneSurrogate(const Value& v) {
    auto bad = [](const Value& s) {
        const std::string_view t = text(s);
        for (size_t i = 0; i + 1 < t.size(); ++i)
            if (static_cast<unsigned char>(t[i]) == 0xED && static_cast<unsigned char>(t[i + 1]) >= 0xA0) return true;
        return false;
    };
    if (v.IsString()) return bad(v);
    if (v.IsArray()) {
        for (const Value& e : v.GetArray())
            if (loneSurrogate(e)) return true;
    } else if (v.IsObject()) {
        for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m)
            if (bad(m->name) || loneSurrogate(m->value)) return true;
    }
    return false;
}

// Numbers are converted by our own reader, so that no hostile number reaches the library's.
Value numberValue(std::string_view t) {
    const NumText::JsonNumber n = NumText::jsonNumber(t);
    switch (n.kind) {
    case NumText::JsonNumber::Kind::Int: return Value(n.i);
    case NumText::JsonNumber::Kind::Uint: return Value(n.u);
    case NumText::JsonNumber::Kind::Real: break;
    }
    return Value(n.d);
}

// Builds the tree from the parser's events on a stack of its own (the library's document keeps
// its stack unallocated until the first value and does pointer arithmetic on null there), and
// refuses nesting deeper than maxDepth as soon as it opens: the parser recurses once per level,
// so depth must be bounded before, not after. Texts point into the parsed (in-place) buffer.
struct TreeBuilder {
    rapidjson::MemoryPoolAllocator<>& pool;
    std::vector<Value> stack;
    std::vector<size_t> opened;  // where each open object or array starts on the stack
    bool tooDeep = false;

    bool open() {
        if (opened.size() >= static_cast<size_t>(UserDataJson::maxDepth)) {
            tooDeep = true;
            return false;
        }
        opened.push_back(stack.size());
        return true;
    }
    bool put(Value&& v) {
        stack.push_back(std::move(v));
        return true;
    }
    bool Null() { return put(Value()); }
    bool Bool(bool b) { return put(Value(b)); }
    // Numbers arrive as text only (the parse flags ask for it).
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return put(numberValue(std::string_view(s, n))); }
    bool String(const char* s, rapidjson::SizeType n, bool) { return put(Value(rapidjson::StringRef(s, n))); }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return put(Value(rapidjson::StringRef(s, n))); }
    bool StartObject() { return open(); }
    bool EndObject(rapidjson::SizeType) {
        const size_t from = opened.back();
        opened.pop_back();
        Value obj(rapidjson::kObjectType);
        for (size_t i = from; i + 1 < stack.size(); i += 2) obj.AddMember(stack[i], stack[i + 1], pool);
        stack.resize(from);
        return put(std::move(obj));
    }
    bool StartArray() { return open(); }
    bool EndArray(rapidjson::SizeType n) {
        const size_t from = opened.back();
        opened.pop_back();
        Value arr(rapidjson::kArrayType);
        arr.Reserve(n, pool);
        for (size_t i = from; i < stack.size(); ++i) arr.PushBack(stack[i], pool);
        stack.resize(from);
        return put(std::move(arr));
    }
};

bool digits(const std::string& s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = 0; i < n; ++i) {
        const char c = s[pos + i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

}  // namespace

std::string UserDataJson::dateText(const DateTime& date) {
    // Only dates the reader accepts are written: years 1 to 9999.
    const DateTime d = date.Clamped();
    int y, mo, day, h, mi, s;
    int64_t frac;
    d.ToCivil(y, mo, day, h, mi, s, frac);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, day, h, mi, s);
    std::string out = buf;
    if (frac > 0) {
        char f[24];  // room for any long long, though a fraction has 7 digits
        std::snprintf(f, sizeof f, "%07lld", static_cast<long long>(frac));
        std::string fs = f;
        while (!fs.empty() && fs.back() == '0') fs.pop_back();
        out += "." + fs;
    }
    if (d.kind == DateTime::Kind::Utc) {
        out += "Z";
    } else if (d.kind == DateTime::Kind::Local) {
        int off = DateTime::LocalOffsetSeconds(d);
        const char sign = off < 0 ? '-' : '+';
        if (off < 0) off = -off;
        std::snprintf(buf, sizeof buf, "%c%02d:%02d", sign, off / 3600, off % 3600 / 60);
        out += buf;
    }
    return out;
}

bool UserDataJson::parseDate(const std::string& t, DateTime& out) {
    int y, mo, d, h, mi, s;
    if (t.size() < 19 || !digits(t, 0, 4, y) || t[4] != '-' || !digits(t, 5, 2, mo) || t[7] != '-' ||
        !digits(t, 8, 2, d) || t[10] != 'T' || !digits(t, 11, 2, h) || t[13] != ':' || !digits(t, 14, 2, mi) ||
        t[16] != ':' || !digits(t, 17, 2, s))
        return false;
    static const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > monthDays[mo - 1] || h > 23 || mi > 59 || s > 59) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    if (mo == 2 && d == 29 && !leap) return false;
    size_t pos = 19;
    int64_t frac = 0;
    if (pos < t.size() && t[pos] == '.') {
        ++pos;
        int n = 0;
        while (pos < t.size() && t[pos] >= '0' && t[pos] <= '9') {
            if (n < 7) frac = frac * 10 + (t[pos] - '0');
            ++n;
            ++pos;
        }
        if (n == 0) return false;
        for (int k = n; k < 7; ++k) frac *= 10;
    }
    DateTime dt = DateTime::FromCivil(y, mo, d, h, mi, s, frac, DateTime::Kind::Unspecified);
    if (pos == t.size()) {
        out = dt;
        return true;
    }
    if (t[pos] == 'Z' && pos + 1 == t.size()) {
        dt.kind = DateTime::Kind::Utc;
        out = dt;
        return true;
    }
    int oh, om;
    if ((t[pos] != '+' && t[pos] != '-') || pos + 6 != t.size() || !digits(t, pos + 1, 2, oh) || t[pos + 3] != ':' ||
        !digits(t, pos + 4, 2, om) || oh > 14 || om > 59)
        return false;
    const int64_t off = (oh * 3600LL + om * 60LL) * (t[pos] == '-' ? -1 : 1);
    // The offset may carry the moment past either end of the calendar; it stays inside.
    const DateTime utc = DateTime{dt.ticks - off * DateTime::TicksPerSecond, DateTime::Kind::Utc}.Clamped();
    out = utc.ToLocal();
    return true;
}

std::string UserDataJson::toJson(const UserData& u) {
    std::string o;
    o.reserve(4096);
    o.push_back('{');
    Writer w{o};
    const_cast<UserData&>(u).eachField(w);
    o.push_back('}');
    return o;
}

bool UserDataJson::fromJson(const std::string& text, UserData& out, std::string* why) {
    auto fail = [&](const char* w) {
        if (why) *why = w;
        return false;
    };
    if (text.size() > maxTextBytes) return fail("text too large");
    // Strict JSON: UTF-8 checked, numbers read exactly (a float reads back to the same bits). A
    // byte-order mark in front is skipped, as the reader before this one did.
    const size_t bom = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    // Parsed in place in a copy (texts decode where they stand, numbers arrive as text); an
    // inner NUL ends the text as it did before.
    std::string buf(text, bom);
    // The encoding check takes a cut multi-byte character's missing bytes before it fails: spare
    // NULs keep those reads inside the copy.
    buf.append(3, '\0');
    rapidjson::MemoryPoolAllocator<> pool;
    TreeBuilder events{pool, {}, {}};
    events.stack.reserve(64);
    rapidjson::InsituStringStream in(buf.data());
    rapidjson::Reader reader;
    const bool parsed =
        !reader.Parse<rapidjson::kParseInsituFlag | rapidjson::kParseValidateEncodingFlag |
                      rapidjson::kParseNumbersAsStringsFlag>(in, events)
             .IsError();
    if (events.tooDeep) return fail("nested too deeply");
    if (!parsed || events.stack.size() != 1) return fail("not JSON");
    Value& j = events.stack.front();
    if (escapesLowSurrogate(text) && loneSurrogate(j)) return fail("not JSON");
    if (!j.IsObject()) return fail("not a record");
    Bounds bounds;
    bounds.walk(j, 1);
    UserData u;
    Reader rd(j);
    u.eachField(rd);
    out = std::move(u);
    return true;
}
