// The analytics queue in the browser. The page has one thread, so there is no worker: a record
// becomes its queue line at once (the file is in memory, kept in IndexedDB with the rest of the
// private folder), and batches go to the collector through the page's fetch, one at a time,
// backing off while it is unreachable. The queue file's format and rules are the desktop's.
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AnalyticsQueue.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Fetch.h"

namespace eng {
namespace {

int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string isoTime(int64_t ms) {
    const std::time_t s = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&s, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return buf;
}

// The one post under way (its event count), its answer once it came, and the timer of the next.
size_t g_inFlight = 0;
bool g_posting = false;
int g_answer = -1;  // HTTP status, 0 for no answer; -1 while none is waiting
long g_timer = 0;

void postNow(void*) {
    g_timer = 0;
    AnalyticsQueue::shared().flush();
}

void schedulePost(double seconds) {
    if (g_timer) emscripten_clear_timeout(g_timer);
    g_timer = emscripten_set_timeout(postNow, seconds * 1000.0, nullptr);
}

}  // namespace
}  // namespace eng

// clang-format off
EM_JS(void, vp_js_post, (const char* url, const char* body, int timeoutMs), {
    const text = UTF8ToString(body);
    const abort = new AbortController();
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    fetch(UTF8ToString(url), {method: "POST", headers: {"Content-Type": "application/json"}, body: text,
                              signal: abort.signal, keepalive: text.length < 60000})
        .then((r) => r.status, () => 0)
        .then((status) => { clearTimeout(timer); _vp_analytics_posted(status); });
});
// clang-format on

namespace eng {

AnalyticsQueue& AnalyticsQueue::shared() {
    static AnalyticsQueue q;
    return q;
}

AnalyticsQueue::~AnalyticsQueue() { stop(); }

void AnalyticsQueue::start(const std::string& queuePath, AnalyticsSettings settings) {
    stop();
    path_ = queuePath;
    settings_ = std::move(settings);
    if (!settings_.url.empty() && settings_.url.rfind("http://", 0) != 0 && settings_.url.rfind("https://", 0) != 0) {
        Log::warning("analytics: collector URL must be http or https; posting is off");
        settings_.url.clear();
    }
    recorded_ = 0;
    delivered_ = 0;
    dropped_ = 0;
    nextSeq_ = writtenSeq_ = 0;
    backoff_ = 0.0;
    runId_ = std::to_string(nowMs());
    startedAt_ = std::chrono::steady_clock::now();
    load();
    running_ = true;
    if (!settings_.url.empty()) schedulePost(0.0);
}

void AnalyticsQueue::stop() {
    if (g_timer) emscripten_clear_timeout(g_timer);
    g_timer = 0;
    running_ = false;
}

void AnalyticsQueue::record(const char* kind, std::string name, std::string properties) {
    if (!running_) return;
    std::vector<Pending> one{{kind, std::move(name), std::move(properties), nowMs(), ++nextSeq_}};
    ++recorded_;
    append(one);
    writtenSeq_ = nextSeq_;
    if (!settings_.url.empty() && !g_timer && !g_posting) schedulePost(0.0);  // after this frame, with what else it records
}

std::string AnalyticsQueue::attributionTrackName() const {
    if (!running_) return {};
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    return since >= settings_.trackDelay ? settings_.trackName : std::string();
}

// Records are in the file as soon as they are made; this gives the collector what is due.
void AnalyticsQueue::flush() { run(); }

// The poster's step: take a collector's answer, or send the next batch.
void AnalyticsQueue::run() {
    if (!running_ || settings_.url.empty()) return;
    if (g_answer >= 0) {
        const bool ok = g_answer >= 200 && g_answer < 300;
        g_answer = -1;
        if (!ok) {
            // Offline or refused: try again later, waiting longer each time up to the cap.
            backoff_ = backoff_ <= 0.0 ? settings_.backoffMin : std::min(backoff_ * 2.0, settings_.backoffMax);
            schedulePost(backoff_);
            return;
        }
        for (size_t i = 0; i < g_inFlight && !lines_.empty(); ++i) lines_.pop_front();
        delivered_ += g_inFlight;
        rewrite();
        queueLength_ = lines_.size();
        backoff_ = 0.0;
    }
    if (!g_posting && !g_timer && !lines_.empty()) postBatch();
}

std::string AnalyticsQueue::lineOf(const Pending& p) const {
    std::string line = "{\"id\":\"" + runId_ + "-" + std::to_string(p.seq) + "\",\"time\":\"" + isoTime(p.timeMs) +
                       "\",\"kind\":\"" + p.kind + "\",\"name\":" + nlohmann::json(p.name).dump() + ",\"properties\":";
    if (p.properties.empty()) {
        line += "null";
    } else {
        auto j = nlohmann::ordered_json::parse(p.properties, nullptr, false);
        line += j.is_discarded() ? nlohmann::ordered_json(p.properties).dump() : j.dump();
    }
    line += "}";
    return line;
}

void AnalyticsQueue::load() {
    lines_.clear();
    removeStaleTemporaries(path_);
    std::string text;
    if (!readWholeFile(path_, text)) {
        queueLength_ = 0;
        return;
    }
    size_t damaged = 0, at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        const bool complete = nl != std::string::npos;
        if (!complete) nl = text.size();
        std::string line = text.substr(at, nl - at);
        at = nl + 1;
        if (line.empty()) continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!complete || j.is_discarded() || !j.is_object()) {
            ++damaged;
            continue;
        }
        lines_.push_back(std::move(line));
    }
    if (damaged) {
        Log::warning("analytics: skipped " + std::to_string(damaged) + " damaged line(s) in the queue");
        rewrite();
    }
    enforceCap();
    queueLength_ = lines_.size();
}

void AnalyticsQueue::rewrite() {
    std::string bytes;
    for (const std::string& l : lines_) bytes += l + "\n";
    std::string err;
    if (!writeFileAtomic(path_, bytes, &err)) Log::warning("analytics: queue not rewritten: " + err);
}

void AnalyticsQueue::enforceCap() {
    if (lines_.size() <= settings_.maxQueuedEvents) return;
    size_t drop = lines_.size() - settings_.maxQueuedEvents + 1;
    size_t count = 0;
    while (drop-- > 0 && !lines_.empty()) {
        auto j = nlohmann::json::parse(lines_.front(), nullptr, false);
        if (!j.is_discarded() && j.value("kind", "") == "dropped") count += j.value("count", 0);
        else ++count;
        lines_.pop_front();
    }
    dropped_ += count;
    nlohmann::ordered_json d;
    d["id"] = runId_ + "-dropped-" + std::to_string(nowMs());
    d["time"] = isoTime(nowMs());
    d["kind"] = "dropped";
    d["count"] = count;
    lines_.push_front(d.dump());
    rewrite();
}

void AnalyticsQueue::append(std::vector<Pending>& batch) {
    std::string bytes;
    for (const Pending& p : batch) {
        std::string l = lineOf(p);
        bytes += l;
        bytes += '\n';
        lines_.push_back(std::move(l));
    }
    FILE* f = std::fopen(path_.c_str(), "ab");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
        Log::warning("analytics: queue file not written: " + path_);
    if (f) std::fclose(f);
    if (lines_.size() > settings_.maxQueuedEvents) enforceCap();
    queueLength_ = lines_.size();
}

// Starts posting the oldest events as one JSON array; the answer comes to vp_analytics_posted.
bool AnalyticsQueue::postBatch() {
    std::string body = "[";
    size_t n = 0;
    for (const std::string& l : lines_) {
        if (n >= settings_.batchEvents) break;
        if (n > 0 && body.size() + l.size() + 2 > settings_.batchBytes) break;
        if (n > 0) body += ",";
        body += l;
        ++n;
    }
    body += "]";
    g_inFlight = n;
    g_posting = true;
    vp_js_post(settings_.url.c_str(), body.c_str(), static_cast<int>(settings_.timeoutSeconds * 1000));
    return true;
}

}  // namespace eng

extern "C" EMSCRIPTEN_KEEPALIVE void vp_analytics_posted(int status) {
    eng::g_posting = false;
    eng::g_answer = status;
    eng::AnalyticsQueue::shared().flush();
}
