// The analytics queue's background worker and its HTTP posts (see AnalyticsQueue.h). The game
// thread must never wait on it.
#include "engine/platform/AnalyticsQueue.h"

#include <chrono>

#include "engine/core/Log.h"

#ifdef VP_HAVE_CURL
#include <curl/curl.h>
#include <dlfcn.h>

#include <type_traits>
#endif

// The desktop's worker and its HTTP posts; the file's rules are in AnalyticsQueueFile.cpp.
namespace eng {
namespace {
#ifdef VP_HAVE_CURL
size_t discardBody(char*, size_t size, size_t n, void*) { return size * n; }

// libcurl, opened on the worker when it first posts: linked, it and the TLS, Kerberos and LDAP
// libraries it needs would be loaded at every start of the game, posting or not.
struct Curl {
    CURL* (*easyInit)();
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyPerform)(CURL*);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
    void (*easyCleanup)(CURL*);
    const char* (*easyStrerror)(CURLcode);
    curl_slist* (*slistAppend)(curl_slist*, const char*);
    void (*slistFreeAll)(curl_slist*);
};
const Curl* curl() {
    static const Curl* api = []() -> const Curl* {
        void* lib = dlopen(VP_CURL_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        static Curl c;
        bool found = lib != nullptr;
        auto bind = [&](auto& fn, const char* name) {
            fn = found ? reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name)) : nullptr;
            found = found && fn;
        };
        bind(c.easyInit, "curl_easy_init");
        bind(c.easySetopt, "curl_easy_setopt");
        bind(c.easyPerform, "curl_easy_perform");
        bind(c.easyGetinfo, "curl_easy_getinfo");
        bind(c.easyCleanup, "curl_easy_cleanup");
        bind(c.easyStrerror, "curl_easy_strerror");
        bind(c.slistAppend, "curl_slist_append");
        bind(c.slistFreeAll, "curl_slist_free_all");
        if (found) return &c;
        Log::warning(std::string("analytics: no HTTP client (") + VP_CURL_LIBRARY + "), the queue is kept");
        return nullptr;
    }();
    return api;
}
#endif
}  // namespace

// The worker has to be joined before the members go: destroying a joinable std::thread terminates
// the program.
AnalyticsQueue::~AnalyticsQueue() { stop(); }

void AnalyticsQueue::start(const std::string& queuePath, AnalyticsSettings settings) {
    stop();
#ifdef VP_HAVE_CURL
    // Runs before the thread exists, so it can set up the worker's own fields without a lock.
    prepare(queuePath, std::move(settings), true);
#else
    prepare(queuePath, std::move(settings), false);
#endif
    running_ = true;
    // The earlier run's file is the worker's first job, so start-up never waits on it.
    worker_ = std::thread([this] { run(); });
}

std::chrono::milliseconds AnalyticsQueue::workerPatience() const {
    return std::chrono::milliseconds(1000 * (settings_.timeoutSeconds + 2));
}

void AnalyticsQueue::stop() {
    if (!worker_.joinable()) return;
    stopAsked_ = true;
    bool ended = false;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        stopping_ = true;
        wake_.notify_one();
        ended = flushed_.wait_for(lock, workerPatience(), [&] { return workerEnded_; });
    }
    if (ended) {
        worker_.join();
    } else {
        // A read or a post that does not come back must not keep the game from quitting.
        Log::warning("analytics: the queue worker did not stop in time; left behind");
        worker_.detach();
    }
    running_ = false;
}

void AnalyticsQueue::record(const char* kind, std::string name, std::string properties) {
    if (!running_) return;
    bool wake = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inbox_.push_back({kind, std::move(name), std::move(properties), nowMs() + clockOffsetMs_.load(), ++nextSeq_});
        wake = workerIdle_;
        workerIdle_ = false;
    }
    ++recorded_;
    if (wake) wake_.notify_one();
}

void AnalyticsQueue::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    const uint64_t want = nextSeq_;
    workerIdle_ = false;
    wake_.notify_one();
    if (!flushed_.wait_for(lock, workerPatience(), [&] { return (loaded_ && writtenSeq_ >= want) || !running_ || workerEnded_; }))
        Log::warning("analytics: the queue worker is busy; not every record is in the file yet");
}

// Posts the oldest events as one JSON array; true to post again at once, false to back off.
bool AnalyticsQueue::postBatch() {
#ifndef VP_HAVE_CURL
    return false;
#else
    const Curl* api = curl();
    if (!api) return false;
    size_t n = 0;
    const std::string body = batchBody(n);
    CURL* h = api->easyInit();
    if (!h) return false;
    curl_slist* headers = api->slistAppend(nullptr, "Content-Type: application/json");
    api->easySetopt(h, CURLOPT_URL, settings_.url.c_str());
    api->easySetopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    api->easySetopt(h, CURLOPT_HTTPHEADER, headers);
    api->easySetopt(h, CURLOPT_POSTFIELDS, body.c_str());
    api->easySetopt(h, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    api->easySetopt(h, CURLOPT_TIMEOUT, settings_.timeoutSeconds);
    api->easySetopt(h, CURLOPT_NOSIGNAL, 1L);
    api->easySetopt(h, CURLOPT_WRITEFUNCTION, discardBody);
    const CURLcode rc = api->easyPerform(h);
    long status = 0;
    if (rc == CURLE_OK) api->easyGetinfo(h, CURLINFO_RESPONSE_CODE, &status);
    api->slistFreeAll(headers);
    api->easyCleanup(h);
    const Next next = answered(status, n, rc == CURLE_OK ? "no status" : api->easyStrerror(rc));
    // Rewriting the file costs its whole length, so a long drain rewrites every few batches;
    // a kill in between sends those batches again (the collector tells them by their ids).
    if (next == Next::Post && (lines_.empty() || ++unsavedAcks_ >= 10)) saveAcks();
    return next == Next::Post;
#endif
}

void AnalyticsQueue::run() {
    using clock = std::chrono::steady_clock;
    load();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        loaded_ = true;
    }
    flushed_.notify_all();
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
            nextPost = clock::now();
        } else {
            if (unsavedAcks_ > 0) saveAcks();
            nextPost = clock::now() + std::chrono::milliseconds(static_cast<int64_t>(nextBackoff() * 1000.0));
        }
    }
    if (unsavedAcks_ > 0) saveAcks();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        workerEnded_ = true;
    }
    running_ = false;
    flushed_.notify_all();
}

}  // namespace eng
