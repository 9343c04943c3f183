#pragma once
// The publisher's analytics SDK as the game sees it: initialise, a ready
// listener, and the level started / completed / failed notices with the
// level number. Each call is appended as one JSON line to the event log
// (analytics.jsonl beside the stored settings; none for fresh runs) and
// traced as {"k": "sdk", "op": "init|ready|level_started|level_completed|
// level_failed", "level": n} (level on the level notices only).
//
// The SDK is a frame system: the app makes one, adds it to the engine and
// game code reaches it through Current(). Initialise and SetReadyListener
// return at once; the ready report comes at the input step of the next
// frame, on the main thread. One SDK runs at a time.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/ref.h"

namespace engine {

class PublisherSdk : public FrameSystem {
public:
    /// `logPath`: the event log; empty writes no file.
    explicit PublisherSdk(std::string logPath = {});
    ~PublisherSdk() override;
    PublisherSdk(const PublisherSdk&) = delete;
    PublisherSdk& operator=(const PublisherSdk&) = delete;

    /// The running SDK, nullptr when none.
    static PublisherSdk* Current();

    /// Empty: no file from now on. The folder is made when missing.
    void SetLogPath(std::string path);
    const std::string& logPath() const { return eventLogPath; }

    /// Starts the SDK; the ready report follows at the next frame's input
    /// step, once per SDK however often this is called.
    void Initialise();
    /// Replaces the listener. It is called once, when the SDK is ready
    /// (at the next input step if it already is), unless `owner` is given
    /// and has been destroyed, or is being destroyed, by then.
    void SetReadyListener(std::function<void()> listener, Object* owner = nullptr);
    bool isReady() const { return ready; }

    void NotifyLevelStarted(std::int64_t level);
    void NotifyLevelCompleted(std::int64_t level);
    void NotifyLevelFailed(std::int64_t level);

    /// Delivers the ready report.
    void Input() override;

private:
    void Record(const char* op, const std::int64_t* level);

    std::string eventLogPath;
    bool logFailing = false;  // the last write failed and was reported
    bool initialised = false;
    bool ready = false;
    std::function<void()> readyListener;
    bool listenerHasOwner = false;
    Ref<Object> listenerOwner;
    bool listenerPending = false;
};

/// `analytics.jsonl` in the folder of `settingsPath` (for example
/// DefaultSettingsPath()).
std::string AnalyticsLogBeside(const std::string& settingsPath);

}  // namespace engine
