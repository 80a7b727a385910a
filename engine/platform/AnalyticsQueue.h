#pragma once
// The desktop stand-in for the host's analytics SDK. Every call becomes one JSON line in a
// queue file that survives crashes and restarts; when a collector URL is set, a background
// worker posts the queue in batches and removes what the collector acknowledged. The game
// thread only hands a small record over: formatting, the file and the network are the
// worker's, so a call never waits on the disk or the network.
// A batch the collector refuses as a whole is split until the refused events are found; those
// are dropped (counted), the rest is delivered in order. Only a regular file is read or written
// at the queue path, and the earlier run's queue is read (streamed, capped) on the worker.
// Owns the queue file and the worker; it must not block the game thread or drop an event it was
// handed, other than one the collector refused.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct AnalyticsSettings {
    std::string url;                   // collector; empty: the file only
    // The install's own id, on every event: a collector tells players apart by it, and it
    // keeps event ids unique across installs whose runs start in the same millisecond.
    std::string device;
    size_t maxQueuedEvents = 20000;    // beyond it the oldest lines are dropped
    size_t batchEvents = 100;          // one post holds at most this many events
    size_t batchBytes = 64 * 1024;     // ... and at most this many bytes
    double backoffMin = 1.0, backoffMax = 60.0;  // seconds between failed posts
    long timeoutSeconds = 5;           // one post; also how long flush and stop wait for the worker
    // The attribution service learns the install's track name a while after the first start.
    std::string trackName = "organic";
    double trackDelay = 15.0;
};

class AnalyticsQueue {
public:
    AnalyticsQueue() = default;
    ~AnalyticsQueue();
    AnalyticsQueue(const AnalyticsQueue&) = delete;
    AnalyticsQueue& operator=(const AnalyticsQueue&) = delete;

    // The game's one queue.
    static AnalyticsQueue& shared();

    // Reads what an earlier run left in `queuePath` and starts the worker.
    void start(const std::string& queuePath, AnalyticsSettings settings);
    // Writes what is pending and stops the worker.
    void stop();
    bool running() const { return running_; }

    // Game thread. `kind` is "event", "user", "userOnce" or "adjust"; `properties` is JSON
    // text (or empty for null).
    void record(const char* kind, std::string name, std::string properties);

    // The attribution track name, or "" while it is not known yet.
    std::string attributionTrackName() const;

    // Events are stamped with the device clock; a game whose calendar clock is set elsewhere
    // (tests, a simulated player's day) moves the stamps by the same offset.
    void setClockOffsetMs(int64_t ms) { clockOffsetMs_ = ms; }

    // Blocks until every record handed over so far is in the file (tests, shutdown).
    void flush();

    // Counts for the dump.
    uint64_t recordedThisRun() const { return recorded_.load(); }
    size_t queueLength() const { return queueLength_.load(); }
    uint64_t delivered() const { return delivered_.load(); }
    uint64_t dropped() const { return dropped_.load(); }
    uint64_t rejected() const { return rejected_.load(); }  // refused by the collector, one by one
    uint64_t posts() const { return posts_.load(); }
    bool uploadFailing() const { return failing_.load(); }
    const std::string& path() const { return path_; }
    const AnalyticsSettings& settings() const { return settings_; }

private:
    struct Pending {
        const char* kind;
        std::string name, properties;
        int64_t timeMs;
        uint64_t seq;
    };
    // The platform's part (AnalyticsQueue.cpp, web/AnalyticsQueueWeb.cpp): the worker or the
    // page's poster.
    void run();
    bool postBatch();
    // How long flush and stop wait for the worker: one post's time-out and a little.
    std::chrono::milliseconds workerPatience() const;
    // What the poster does after an answer.
    enum class Next { Post, BackOff };

    // The file and its rules, the same on every platform (AnalyticsQueueFile.cpp).
    static int64_t nowMs();
    // Takes the settings (posting off without a usable URL or when the build cannot post),
    // resets the counts and reads the file back; true when posting is on.
    bool prepare(const std::string& queuePath, AnalyticsSettings settings, bool canPost);
    // Streams the earlier run's file in, keeping the newest lines within the cap.
    void load();
    void append(std::vector<Pending>& batch);
    void rewrite();
    void saveAcks();
    void enforceCap();
    std::string lineOf(const Pending& p) const;
    // The queue's own "dropped" and "rejected" lines: how many events went, for the collector.
    std::string markerLine(const char* kind, uint64_t count) const;
    // The oldest events as one JSON array within the batch limits; `count` says how many.
    std::string batchBody(size_t& count) const;
    // The collector took the oldest `count` events.
    void acknowledge(size_t count);
    // The answer to a post of the oldest `count` events: HTTP status, 0 for none (`why` says
    // what went wrong). Acknowledges, splits a refused batch or drops a refused event.
    Next answered(long status, size_t count, const std::string& why);
    void noteFailing(const std::string& why);
    // Seconds to wait after a failed post, doubling up to the cap.
    double nextBackoff();

    std::string path_;
    AnalyticsSettings settings_;
    std::atomic<bool> running_{false};

    // Shared with the game thread.
    std::mutex mutex_;
    std::condition_variable wake_, flushed_;
    std::vector<Pending> inbox_;
    uint64_t nextSeq_ = 0, writtenSeq_ = 0;
    bool stopping_ = false, workerIdle_ = false, loaded_ = false, workerEnded_ = false;
    std::atomic<bool> stopAsked_{false};  // read by the file load between chunks
    std::thread worker_;

    // The worker's own.
    std::deque<std::string> lines_;  // the queue file's lines, oldest first
    bool fileUsable_ = true;         // the path is a regular file (or none yet)
    // A refused batch is halved: the sizes of the next posts, front first, until the refused
    // events are found; empty while the collector takes whole batches.
    std::deque<size_t> splits_;
    uint64_t rejectedInSearch_ = 0;
    size_t unsavedAcks_ = 0;
    std::string runId_;
    std::chrono::steady_clock::time_point startedAt_{};
    double backoff_ = 0.0;

    std::atomic<int64_t> clockOffsetMs_{0};
    std::atomic<uint64_t> recorded_{0}, delivered_{0}, dropped_{0}, rejected_{0}, posts_{0};
    std::atomic<bool> failing_{false};
    std::atomic<size_t> queueLength_{0};
};

}  // namespace eng
