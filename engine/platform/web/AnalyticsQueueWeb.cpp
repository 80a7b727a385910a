// The analytics queue in the browser. The page has one thread, so there is no worker: a record
// becomes its queue line at once (the file is in memory, kept in IndexedDB with the rest of the
// private folder), and batches go to the collector through the page's fetch, one at a time,
// backing off while it is unreachable. The queue file and its rules are AnalyticsQueueFile.cpp's.
#include <emscripten.h>
#include <emscripten/eventloop.h>

#include "engine/platform/AnalyticsQueue.h"

namespace eng {
namespace {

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

AnalyticsQueue::~AnalyticsQueue() { stop(); }

void AnalyticsQueue::start(const std::string& queuePath, AnalyticsSettings settings) {
    stop();
    const bool posting = prepare(queuePath, std::move(settings), true);
    load();
    loaded_ = true;
    running_ = true;
    if (posting) schedulePost(0.0);
}

void AnalyticsQueue::stop() {
    if (g_timer) emscripten_clear_timeout(g_timer);
    g_timer = 0;
    running_ = false;
}

void AnalyticsQueue::record(const char* kind, std::string name, std::string properties) {
    if (!running_) return;
    std::vector<Pending> one{{kind, std::move(name), std::move(properties), nowMs() + clockOffsetMs_.load(), ++nextSeq_}};
    ++recorded_;
    append(one);
    writtenSeq_ = nextSeq_;
    if (!settings_.url.empty() && !g_timer && !g_posting) schedulePost(0.0);  // after this frame, with what else it records
}

// Records are in the file as soon as they are made; this gives the collector what is due.
void AnalyticsQueue::flush() { run(); }

// The poster's step: take a collector's answer, or send the next batch.
void AnalyticsQueue::run() {
    if (!running_ || settings_.url.empty()) return;
    if (g_answer >= 0) {
        const long status = g_answer;
        g_answer = -1;
        if (answered(status, g_inFlight, "no answer") == Next::BackOff) {
            schedulePost(nextBackoff());
            return;
        }
        rewrite();
    }
    if (!g_posting && !g_timer && !lines_.empty()) postBatch();
}

// Starts posting the oldest events as one JSON array; the answer comes to vp_analytics_posted.
bool AnalyticsQueue::postBatch() {
    size_t n = 0;
    const std::string body = batchBody(n);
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
