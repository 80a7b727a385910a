#include "engine/platform/AnalyticsQueue.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#ifdef VP_HAVE_CURL
#include <curl/curl.h>
#endif
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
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

#ifdef VP_HAVE_CURL
size_t discardBody(char*, size_t size, size_t n, void*) { return size * n; }
#endif

}  // namespace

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
#ifndef VP_HAVE_CURL
    if (!settings_.url.empty()) {
        Log::warning("analytics: no HTTP client in this build; the queue stays in the file");
        settings_.url.clear();
    }
#endif
    recorded_ = 0;
    delivered_ = 0;
    dropped_ = 0;
    nextSeq_ = writtenSeq_ = 0;
    stopping_ = false;
    backoff_ = 0.0;
    runId_ = std::to_string(nowMs());
    startedAt_ = std::chrono::steady_clock::now();
    load();
    running_ = true;
    worker_ = std::thread([this] { run(); });
}

void AnalyticsQueue::stop() {
    if (!worker_.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
    running_ = false;
}

void AnalyticsQueue::record(const char* kind, std::string name, std::string properties) {
    if (!running_) return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.push_back({kind, std::move(name), std::move(properties), nowMs(), ++nextSeq_});
        wake = workerIdle_;
        workerIdle_ = false;
    }
    ++recorded_;
    if (wake) wake_.notify_one();
}

std::string AnalyticsQueue::attributionTrackName() const {
    if (!running_) return {};
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    return since >= settings_.trackDelay ? settings_.trackName : std::string();
}

void AnalyticsQueue::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t want = nextSeq_;
    workerIdle_ = false;
    wake_.notify_one();
    flushed_.wait(lock, [&] { return writtenSeq_ >= want || !running_; });
}

std::string AnalyticsQueue::lineOf(const Pending& p) const {
    std::string line = "{\"id\":\"" + runId_ + "-" + std::to_string(p.seq) + "\",\"time\":\"" + isoTime(p.timeMs) +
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

// Posts the oldest events as one JSON array; true when the collector took them.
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
#ifndef VP_HAVE_CURL
    (void)n;
    return false;
#else
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl, CURLOPT_URL, settings_.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings_.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
    const CURLcode rc = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    if (rc != CURLE_OK || status < 200 || status >= 300) return false;
    for (size_t i = 0; i < n && !lines_.empty(); ++i) lines_.pop_front();
    delivered_ += n;
    // Rewriting the file costs its whole length, so a long drain rewrites every few batches;
    // a kill in between sends those batches again (the collector tells them by their ids).
    if (lines_.empty() || ++unsavedAcks_ >= 10) saveAcks();
    queueLength_ = lines_.size();
    return true;
#endif
}

void AnalyticsQueue::run() {
    using clock = std::chrono::steady_clock;
    clock::time_point nextPost = clock::now();
    std::vector<Pending> batch;
    while (true) {
        bool stopping = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            auto ready = [&] { return !inbox_.empty() || stopping_; };
            const bool wantPost = !settings_.url.empty() && !lines_.empty();
            workerIdle_ = true;
            if (wantPost) wake_.wait_until(lock, nextPost, ready);
            else wake_.wait(lock, ready);
            workerIdle_ = false;
            batch.swap(inbox_);
            stopping = stopping_;
        }
        if (!batch.empty()) {
            append(batch);
            const uint64_t last = batch.back().seq;
            batch.clear();
            {
                std::lock_guard<std::mutex> lock(mutex_);
                writtenSeq_ = last;
            }
            flushed_.notify_all();
        }
        if (stopping) break;
        if (settings_.url.empty() || lines_.empty() || clock::now() < nextPost) {
            if (unsavedAcks_ > 0) saveAcks();
            continue;
        }
        if (postBatch()) {
            backoff_ = 0.0;
            nextPost = clock::now();
        } else {
            if (unsavedAcks_ > 0) saveAcks();
            // Offline or refused: try again later, waiting longer each time up to the cap.
            backoff_ = backoff_ <= 0.0 ? settings_.backoffMin : std::min(backoff_ * 2.0, settings_.backoffMax);
            nextPost = clock::now() + std::chrono::milliseconds(static_cast<int64_t>(backoff_ * 1000.0));
        }
    }
    if (unsavedAcks_ > 0) saveAcks();
    running_ = false;
    flushed_.notify_all();
}

}  // namespace eng
