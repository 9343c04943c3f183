/*
 * Holds the one current SDK object, writes its events to the trace and to an append-only log, and
 * delivers the ready callback. Initialise records itself and sets a flag; the next Input turns
 * that into readiness and then calls a pending listener. Events all pass through Record, which
 * reports a failed write and carries on.
 */
#include "platform/packages/publisher_sdk.h"

#include <cassert>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/core/trace.h"

namespace engine {
namespace {

PublisherSdk* current = nullptr;

/// UTC wall-clock time, "2024-05-01T12:00:00Z".
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

}  // namespace

PublisherSdk::PublisherSdk(std::string logPath) : eventLogPath(std::move(logPath)) {
    assert(!current && "one publisher SDK at a time");
    current = this;
}

PublisherSdk::~PublisherSdk() {
    // Safe to go before the engine: it must not call a system that is gone.
    if (Engine* running = Engine::Current()) running->RemoveSystem(this);
    current = nullptr;
}

PublisherSdk* PublisherSdk::Current() { return current; }

void PublisherSdk::SetLogPath(std::string path) {
    eventLogPath = std::move(path);
    logFailing = false;
}

void PublisherSdk::Initialise() {
    Record("init", nullptr);
    initialised = true;
}

void PublisherSdk::SetReadyListener(std::function<void()> listener, Object* owner) {
    readyListener = std::move(listener);
    // Kept apart from the Ref, because an owner that has since gone must not look like no owner at
    // all.
    listenerHasOwner = owner != nullptr;
    listenerOwner.Reset(owner);
    // Passing an empty function cancels a pending call.
    listenerPending = static_cast<bool>(readyListener);
}

void PublisherSdk::NotifyLevelStarted(std::int64_t level) { Record("level_started", &level); }
void PublisherSdk::NotifyLevelCompleted(std::int64_t level) { Record("level_completed", &level); }
void PublisherSdk::NotifyLevelFailed(std::int64_t level) { Record("level_failed", &level); }

void PublisherSdk::Input() {
    if (initialised && !ready) {
        ready = true;
        Record("ready", nullptr);
    }
    if (!ready || !listenerPending) return;
    // Cleared before the call, so a listener that sets another one leaves that one pending for the
    // next Input.
    listenerPending = false;
    if (listenerHasOwner && (!listenerOwner || listenerOwner->IsDestroyPending())) return;
    const std::function<void()> listener = readyListener;  // it may replace itself
    listener();
}

void PublisherSdk::Record(const char* op, const std::int64_t* level) {
    nlohmann::ordered_json fields = {{"op", op}};
    if (level) fields["level"] = *level;
    if (Trace::enabled()) Trace::Write("sdk", fields);
    if (eventLogPath.empty()) return;

    // Added after the trace entry is written, so the clock time appears in the file only.
    fields["time"] = UtcNow();
    const std::filesystem::path path(eventLogPath);
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::ofstream out(path, std::ios::app);
    if (out) out << fields.dump() << '\n';
    // Flushing brings a failed write into the stream state tested next, rather than leaving it
    // until the stream closes.
    if (out) out.flush();
    if (out) {
        logFailing = false;
        return;
    }
    // One error per run of failures: a successful write or a new path clears the flag.
    if (logFailing) return;
    logFailing = true;
    Log::Error("publisher SDK: cannot write the event log " + eventLogPath + " (" + std::strerror(errno) +
               "); events are not logged until it can");
}

std::string AnalyticsLogBeside(const std::string& settingsPath) {
    return (std::filesystem::path(settingsPath).parent_path() / "analytics.jsonl").string();
}

}  // namespace engine
