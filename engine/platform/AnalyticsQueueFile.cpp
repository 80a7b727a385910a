// The analytics queue's file and its rules, shared by the desktop worker (AnalyticsQueue.cpp)
// and the browser's single-threaded poster (web/AnalyticsQueueWeb.cpp): the line format, reading
// back what an earlier run left, the cap, appending and the batches sent to the collector. These
// run on the worker in the desktop build and on the page's one thread in the browser.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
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

// A queue line is one small event; anything longer is damage (and would not fit a batch).
constexpr size_t kMaxLineBytes = 256 * 1024;
constexpr size_t kReadChunk = 64 * 1024;

// Opens the queue path only when it is a regular file: a FIFO or a device there would hang the
// worker (and with it flush and quitting). O_NONBLOCK keeps the open itself from waiting.
int openRegular(const std::string& path, int flags, bool& notRegular) {
    notRegular = false;
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) {
        notRegular = errno == ENXIO || errno == EISDIR;  // ENXIO: a FIFO with no reader refuses a non-blocking writer
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        notRegular = true;
        return -1;
    }
    // Reads and writes of a regular file may block as usual.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool isDroppedLine(const std::string& line) { return line.find("\"kind\":\"dropped\"") != std::string::npos; }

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
    rejected_ = 0;
    posts_ = 0;
    failing_ = false;
    nextSeq_ = writtenSeq_ = 0;
    stopping_ = loaded_ = workerEnded_ = false;
    stopAsked_ = false;
    backoff_ = 0.0;
    splits_.clear();
    rejectedInSearch_ = 0;
    unsavedAcks_ = 0;
    lines_.clear();
    queueLength_ = 0;
    runId_ = std::to_string(nowMs());
    startedAt_ = std::chrono::steady_clock::now();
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

// The queue file: one JSON object a line. It is streamed in, keeping only the newest lines
// within the cap, so a huge file costs the worker time, not memory; what the cap drops is
// counted in the "dropped" line at the front. A line cut short by a kill, or otherwise damaged,
// is skipped with a warning; the file is then written back clean.
void AnalyticsQueue::load() {
    lines_.clear();
    fileUsable_ = true;
    removeStaleTemporaries(path_);
    bool notRegular = false;
    const int fd = openRegular(path_, O_RDONLY, notRegular);
    if (fd < 0) {
        if (notRegular) {
            fileUsable_ = false;
            Log::warning("analytics: " + path_ + " is not a regular file; the queue is kept in memory only");
        }
        queueLength_ = 0;
        return;
    }
    size_t damaged = 0, fresh = 0;
    uint64_t folded = 0;  // events of earlier "dropped" lines that the cap pushes out
    bool capping = false;
    auto keep = [&](std::string&& line) {
        lines_.push_back(std::move(line));
        if (!capping && lines_.size() <= settings_.maxQueuedEvents) return;
        // Once over the cap, one place stays free for the "dropped" line.
        capping = true;
        while (lines_.size() > settings_.maxQueuedEvents - 1) {
            if (isDroppedLine(lines_.front())) {
                auto j = nlohmann::json::parse(lines_.front(), nullptr, false);
                folded += j.is_discarded() ? 0 : j.value("count", uint64_t{0});
            } else {
                ++fresh;
            }
            lines_.pop_front();
        }
    };
    std::string part;
    bool overlong = false;
    std::vector<char> chunk(kReadChunk);
    bool stopped = false;
    while (true) {
        if (stopAsked_) {
            stopped = true;
            break;
        }
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        const char* at = chunk.data();
        const char* end = at + n;
        while (at < end) {
            const char* nl = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
            const char* stop = nl ? nl : end;
            if (!overlong) {
                part.append(at, stop);
                if (part.size() > kMaxLineBytes) {
                    overlong = true;
                    part.clear();
                    part.shrink_to_fit();
                }
            }
            at = stop;
            if (!nl) break;
            ++at;
            if (overlong) ++damaged;
            else if (!part.empty()) keep(std::move(part));
            part.clear();
            overlong = false;
        }
    }
    ::close(fd);
    if (stopped) {
        // Quitting while a huge file is read: the file stays as it was, and what this run
        // recorded is appended behind it.
        lines_.clear();
        queueLength_ = 0;
        return;
    }
    if (overlong || !part.empty()) ++damaged;  // the last line was cut short
    for (auto it = lines_.begin(); it != lines_.end();) {
        auto j = nlohmann::json::parse(*it, nullptr, false);
        if (j.is_discarded() || !j.is_object()) {
            ++damaged;
            it = lines_.erase(it);
        } else {
            ++it;
        }
    }
    if (damaged) Log::warning("analytics: skipped " + std::to_string(damaged) + " damaged line(s) in the queue");
    if (fresh + folded > 0) {
        dropped_ += fresh;
        Log::warning("analytics: the queue held " + std::to_string(fresh) + " event(s) over its cap of " +
                     std::to_string(settings_.maxQueuedEvents) + "; the oldest were dropped");
        lines_.push_front(markerLine("dropped", fresh + folded));
    }
    if (damaged || fresh + folded > 0) rewrite();
    enforceCap();
    queueLength_ = lines_.size();
}

void AnalyticsQueue::rewrite() {
    if (!fileUsable_) return;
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
        } else if (!j.is_discarded() && j.value("kind", "") == "rejected") {
            // not an event: the collector learns of those from the log only now
        } else {
            ++count;
            ++fresh;
        }
        lines_.pop_front();
    }
    dropped_ += fresh;
    lines_.push_front(markerLine("dropped", count));
    saveAcks();
}

std::string AnalyticsQueue::markerLine(const char* kind, uint64_t count) const {
    nlohmann::ordered_json d;
    d["id"] = (settings_.device.empty() ? std::string() : settings_.device + "-") + runId_ + "-" + kind + "-" +
              std::to_string(nowMs());
    d["device"] = settings_.device;
    d["time"] = isoTime(nowMs() + clockOffsetMs_.load());
    d["kind"] = kind;
    d["count"] = count;
    return d.dump();
}

void AnalyticsQueue::append(std::vector<Pending>& batch) {
    std::string bytes;
    for (const Pending& p : batch) {
        std::string l = lineOf(p);
        bytes += l;
        bytes += '\n';
        lines_.push_back(std::move(l));
    }
    if (fileUsable_) {
        bool notRegular = false;
        const int fd = openRegular(path_, O_WRONLY | O_CREAT | O_APPEND, notRegular);
        if (notRegular) {
            fileUsable_ = false;
            Log::warning("analytics: " + path_ + " is not a regular file; the queue is kept in memory only");
        } else if (fd < 0 || !writeAll(fd, bytes)) {
            Log::warning("analytics: queue file not written: " + path_);
        }
        if (fd >= 0) ::close(fd);
    }
    if (lines_.size() > settings_.maxQueuedEvents) enforceCap();
    queueLength_ = lines_.size();
}

std::string AnalyticsQueue::batchBody(size_t& count) const {
    std::string body = "[";
    size_t n = 0;
    // While a refused batch is searched, a post holds the next part of it only.
    const size_t limit = splits_.empty() ? settings_.batchEvents : std::min(settings_.batchEvents, splits_.front());
    for (const std::string& l : lines_) {
        if (n >= limit) break;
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

void AnalyticsQueue::noteFailing(const std::string& why) {
    // Logged when the upload starts failing, not at every retry.
    if (!failing_.exchange(true)) Log::warning("analytics: posting to the collector failed (" + why + "); retrying with back-off");
}

AnalyticsQueue::Next AnalyticsQueue::answered(long status, size_t count, const std::string& why) {
    ++posts_;
    // Only the part of the refused batch just posted is settled.
    auto settle = [&](size_t n) {
        if (splits_.empty()) return;
        if (splits_.front() > n) splits_.front() -= n;
        else splits_.pop_front();
    };
    // The search over: one counted line in the log, and one in the queue for the collector (as
    // the cap's "dropped" line), sent first with the next batch.
    auto searchDone = [&] {
        if (!splits_.empty() || rejectedInSearch_ == 0) return;
        Log::warning("analytics: the collector rejected " + std::to_string(rejectedInSearch_) + " event(s); they were dropped");
        lines_.push_front(markerLine("rejected", rejectedInSearch_));
        queueLength_ = lines_.size();
        ++unsavedAcks_;
        rejectedInSearch_ = 0;
    };
    if (status >= 200 && status < 300) {
        if (failing_.exchange(false)) Log::info("analytics: posting to the collector recovered");
        acknowledge(count);
        settle(count);
        searchDone();
        return Next::Post;
    }
    // 408 and 429 ask to come back later; 401, 403, 404 and 405 say the collector or its
    // address is wrong, not the events, so they wait too (dropping on them would lose the queue).
    const bool refused = status >= 400 && status < 500 && status != 408 && status != 429 && status != 401 &&
                         status != 403 && status != 404 && status != 405;
    if (!refused || count == 0) {
        noteFailing(status > 0 ? "HTTP " + std::to_string(status) : why);
        return Next::BackOff;
    }
    if (failing_.exchange(false)) Log::info("analytics: posting to the collector recovered");
    backoff_ = 0.0;
    if (count == 1) {
        // Found one: it goes, and the search goes on with the rest of the refused batch. A
        // refused "rejected" line goes without a word, or it would come back for ever.
        const auto j = nlohmann::json::parse(lines_.front(), nullptr, false);
        const bool marker = j.is_object() && j.value("kind", "") == "rejected";
        lines_.pop_front();
        if (!marker) {
            ++rejected_;
            ++rejectedInSearch_;
        }
        queueLength_ = lines_.size();
        ++unsavedAcks_;
        settle(1);
        searchDone();
        return Next::Post;
    }
    // The first half, then the second, each split again while refused.
    const size_t rest = splits_.empty() ? 0 : splits_.front() - std::min(splits_.front(), count);
    if (!splits_.empty()) splits_.pop_front();
    if (rest > 0) splits_.push_front(rest);
    splits_.push_front(count - count / 2);
    splits_.push_front(count / 2);
    return Next::Post;
}

}  // namespace eng
