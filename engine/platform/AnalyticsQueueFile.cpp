// The analytics queue's file and its rules, shared by the desktop worker (AnalyticsQueue.cpp)
// and the browser's single-threaded poster (web/AnalyticsQueueWeb.cpp): the line format, reading
// back what an earlier run left, the cap, appending and the batches sent to the collector. These
// run on the worker in the desktop build and on the page's one thread in the browser.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

std::string isoTime(int64_t ms) {
    const std::time_t s = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&s, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
    return buf;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

AnalyticsQueue& AnalyticsQueue::shared() {
    static AnalyticsQueue q;
    return q;
}

int64_t AnalyticsQueue::nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool AnalyticsQueue::prepare(const std::string& queuePath, AnalyticsSettings settings, bool canPost) {
    path_ = queuePath;
    settings_ = std::move(settings);
    if (!settings_.url.empty() && settings_.url.rfind("http://", 0) != 0 && settings_.url.rfind("https://", 0) != 0) {
        Log::warning("analytics: collector URL must be http or https; posting is off");
        settings_.url.clear();
    }
    if (!canPost && !settings_.url.empty()) {
        Log::warning("analytics: no HTTP client in this build; the queue stays in the file");
        settings_.url.clear();
    }
    recorded_ = 0;
    delivered_ = 0;
    dropped_ = 0;
    nextSeq_ = writtenSeq_ = 0;
    stopping_ = false;
    backoff_ = 0.0;
    runId_ = std::to_string(nowMs());
    startedAt_ = std::chrono::steady_clock::now();
    load();
    return !settings_.url.empty();
}

std::string AnalyticsQueue::attributionTrackName() const {
    if (!running_) return {};
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    return since >= settings_.trackDelay ? settings_.trackName : std::string();
}

double AnalyticsQueue::nextBackoff() {
    // Offline or refused: try again later, waiting longer each time up to the cap.
    backoff_ = backoff_ <= 0.0 ? settings_.backoffMin : std::min(backoff_ * 2.0, settings_.backoffMax);
    return backoff_;
}

std::string AnalyticsQueue::lineOf(const Pending& p) const {
    const std::string device = settings_.device.empty() ? std::string() : settings_.device + "-";
    std::string line = "{\"id\":" + nlohmann::json(device + runId_ + "-" + std::to_string(p.seq)).dump() +
                       ",\"device\":" + nlohmann::json(settings_.device).dump() + ",\"time\":\"" + isoTime(p.timeMs) +
                       "\",\"kind\":\"" + p.kind + "\",\"name\":" + nlohmann::json(p.name).dump() + ",\"properties\":";
    if (p.properties.empty()) {
        line += "null";
    } else {
        // Properties come from the game's own writer; anything that is not JSON is kept as text.
        auto j = nlohmann::ordered_json::parse(p.properties, nullptr, false);
        line += j.is_discarded() ? nlohmann::ordered_json(p.properties).dump() : j.dump();
    }
    line += "}";
    return line;
}

// The queue file: one JSON object a line. A line cut short by a kill, or otherwise damaged, is
// skipped with a warning; the file is then written back clean.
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

void AnalyticsQueue::saveAcks() {
    rewrite();
    unsavedAcks_ = 0;
}

void AnalyticsQueue::enforceCap() {
    if (lines_.size() <= settings_.maxQueuedEvents) return;
    // Oldest first; one "dropped" line at the front says how many went.
    size_t drop = lines_.size() - settings_.maxQueuedEvents + 1;
    size_t count = 0, fresh = 0;  // an earlier "dropped" line folds in, but was counted already
    while (drop-- > 0 && !lines_.empty()) {
        auto j = nlohmann::json::parse(lines_.front(), nullptr, false);
        if (!j.is_discarded() && j.value("kind", "") == "dropped") {
            count += j.value("count", 0);
        } else {
            ++count;
            ++fresh;
        }
        lines_.pop_front();
    }
    dropped_ += fresh;
    nlohmann::ordered_json d;
    d["id"] = (settings_.device.empty() ? std::string() : settings_.device + "-") + runId_ + "-dropped-" +
              std::to_string(nowMs());
    d["device"] = settings_.device;
    d["time"] = isoTime(nowMs() + clockOffsetMs_.load());
    d["kind"] = "dropped";
    d["count"] = count;
    lines_.push_front(d.dump());
    saveAcks();
}

void AnalyticsQueue::append(std::vector<Pending>& batch) {
    std::string bytes;
    for (const Pending& p : batch) {
        std::string l = lineOf(p);
        bytes += l;
        bytes += '\n';
        lines_.push_back(std::move(l));
    }
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0 || !writeAll(fd, bytes)) Log::warning("analytics: queue file not written: " + path_);
    if (fd >= 0) ::close(fd);
    if (lines_.size() > settings_.maxQueuedEvents) enforceCap();
    queueLength_ = lines_.size();
}

std::string AnalyticsQueue::batchBody(size_t& count) const {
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
    count = n;
    return body;
}

void AnalyticsQueue::acknowledge(size_t count) {
    for (size_t i = 0; i < count && !lines_.empty(); ++i) lines_.pop_front();
    delivered_ += count;
    backoff_ = 0.0;
    queueLength_ = lines_.size();
}

}  // namespace eng
