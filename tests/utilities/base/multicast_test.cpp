/*
 * Checks the calling order of Multicast, its rules for changes made during a raise, and its
 * handling of destroyed subscribers. Plain lambdas cover ordering and edits made from inside a
 * call; components in a live Engine cover removal by id, by subscriber and by destruction.
 * Subscribers append to a shared log, so one comparison shows who was called, in what order and
 * with which argument.
 */
#include "utilities/base/multicast.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

using Log = std::vector<std::string>;

class Listener : public engine::Component {
public:
    // Must be set before the first raise, because Hear dereferences it unchecked.
    Log* log = nullptr;
    void Hear(int value) { log->push_back(name() + std::to_string(value)); }
};

TEST(Multicast, RaiseCallsEverySubscriberInSubscriptionOrderWithTheArguments) {
    Multicast<int, std::string> list;
    list.Raise(1, "nobody listens");  // no subscribers: nothing happens

    Log log;
    // The names are not in alphabetical order, so the expected C, A, B can come only from the
    // order of subscription.
    for (const char* who : {"C", "A", "B"})
        list.Subscribe([&log, who](int n, std::string text) { log.push_back(who + std::to_string(n) + text); });
    list.Raise(7, "x");
    list.Raise(8, "y");
    EXPECT_EQ(log, (Log{"C7x", "A7x", "B7x", "C8y", "A8y", "B8y"}));
    EXPECT_EQ(list.size(), 3u);
}

// Subscribers A and B log "<name><argument>"; `during` runs inside A's call
// of the first raise, Raise(1). Then Raise(2) shows what stayed subscribed.
TEST(Multicast, ChangesMadeDuringARaise) {
    struct Case {
        const char* name;
        std::function<void(Multicast<int>&, Log&, Multicast<int>::Id a, Multicast<int>::Id b)> during;
        Log first;
        Log second;
    };
    // Builds a change that subscribes a new logger called `who`. The case lambdas hold `add` by
    // reference, which works because it lives until the end of the test.
    auto add = [](const char* who) {
        return [who](Multicast<int>& list, Log& log) {
            list.Subscribe([&log, who](int n) { log.push_back(who + std::to_string(n)); });
        };
    };
    // Each row gives the log of Raise(1), then that of Raise(2). In the first nested row A logs A1
    // and raises 9 from inside its own call, which gives A9 and B9 before the outer raise resumes
    // with B1.
    const std::vector<Case> cases = {
        {"nothing", [](auto&, auto&, auto, auto) {}, {"A1", "B1"}, {"A2", "B2"}},
        {"an added subscriber waits for the next raise",
         [&](auto& list, auto& log, auto, auto) { add("C")(list, log); }, {"A1", "B1"}, {"A2", "B2", "C2"}},
        {"a removed later subscriber is not called",
         [](auto& list, auto&, auto, auto b) { list.Unsubscribe(b); }, {"A1"}, {"A2"}},
        {"a subscriber removing itself lets the rest run",
         [](auto& list, auto&, auto a, auto) { list.Unsubscribe(a); }, {"A1", "B1"}, {"B2"}},
        {"clearing stops the raise", [](auto& list, auto&, auto, auto) { list.Clear(); }, {"A1"}, {}},
        {"clearing then subscribing keeps only the new one",
         [&](auto& list, auto& log, auto, auto) {
             // Clearing ends the outer raise before B is reached, and D, subscribed after it,
             // first hears the 2.
             list.Clear();
             add("D")(list, log);
         },
         {"A1"}, {"D2"}},
        {"a nested raise runs whole inside the first",
         [](auto& list, auto&, auto, auto) { list.Raise(9); }, {"A1", "A9", "B9", "B1"}, {"A2", "B2"}},
        {"a nested raise sees subscribers added before it",
         [&](auto& list, auto& log, auto, auto) {
             // C joins after the outer raise began, so it hears the nested 9 but not the outer 1.
             add("C")(list, log);
             list.Raise(9);
         },
         {"A1", "A9", "B9", "C9", "B1"}, {"A2", "B2", "C2"}},
        {"a nested raise skips a subscriber removed before it",
         [](auto& list, auto&, auto, auto b) {
             list.Unsubscribe(b);
             list.Raise(9);
         },
         {"A1", "A9"}, {"A2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Multicast<int> list;
        Log log;
        bool done = false;  // `during` runs once, in the outermost call of A
        // A's lambda captures b by reference, so it reads the id assigned further down and not
        // this 0; that assignment has to come before the first raise.
        Multicast<int>::Id b = 0;
        Multicast<int>::Id a = list.Subscribe([&](int n) {
            log.push_back("A" + std::to_string(n));
            if (done) return;
            // Set before the change runs, because a nested raise calls A again and would otherwise
            // recurse without end.
            done = true;
            c.during(list, log, a, b);
        });
        b = list.Subscribe([&log](int n) { log.push_back("B" + std::to_string(n)); });
        list.Raise(1);
        EXPECT_EQ(log, c.first);
        log.clear();
        list.Raise(2);
        EXPECT_EQ(log, c.second);
    }
}

TEST(Multicast, UnsubscribeByIdOrBySubscriberAndDestroyedSubscribersAreDropped) {
    engine::Engine engine;
    Log log;
    auto make = [&](const char* name) {
        auto* listener = engine::GameObject::Create(name)->AddComponent<Listener>();
        listener->log = &log;
        return listener;
    };
    Listener* a = make("A");
    Listener* b = make("B");
    Listener* gone = make("Gone");

    Multicast<int> list;
    Multicast<int>::Id first = list.Subscribe(*a, &Listener::Hear);
    list.Subscribe(*b, &Listener::Hear);
    list.Subscribe(*gone, &Listener::Hear);
    // A second subscription of the same component. Removing `first` by id must leave this one in
    // place.
    list.Subscribe(*a, [&log](int n) { log.push_back("A again" + std::to_string(n)); });
    list.Subscribe(*b, &Listener::Hear);
    list.Raise(1);
    EXPECT_EQ(log, (Log{"A1", "B1", "Gone1", "A again1", "B1"}));

    // The game object is destroyed, not just the component, and running a frame completes it, so
    // the next raise no longer reaches Gone.
    engine::Object::Destroy(&gone->gameObject());
    engine.Frame(1.0 / 30.0);
    list.Unsubscribe(first);
    log.clear();
    list.Raise(2);
    EXPECT_EQ(log, (Log{"B2", "A again2", "B2"}));
    // Five subscriptions less Gone's and `first` leave three.
    EXPECT_EQ(list.size(), 3u);

    list.Unsubscribe(*b);  // both of B's subscriptions
    log.clear();
    list.Raise(3);
    EXPECT_EQ(log, (Log{"A again3"}));

    list.Unsubscribe(first);  // twice is harmless
    // Only A's lambda subscription is left by now, so removing by subscriber empties the list.
    list.Unsubscribe(*a);
    EXPECT_TRUE(list.empty());
}

TEST(Multicast, DestroyedSubscriberHearsUntilTheEndOfItsFrameThenNothing) {
    engine::Engine engine;
    Log log;
    auto* object = engine::GameObject::Create("Victim");
    auto* victim = object->AddComponent<Listener>();
    victim->log = &log;

    Multicast<> list;
    // The lambda does not use the component; passing victim ties the subscription to that
    // component's lifetime.
    list.Subscribe(*victim, [&log] { log.push_back("victim"); });
    list.Raise();
    engine::Object::Destroy(object);
    list.Raise();  // destruction takes effect at the end of the frame
    engine.Frame(1.0 / 30.0);
    list.Raise();
    EXPECT_EQ(log, (Log{"victim", "victim"}));
    // Nobody unsubscribed, so the list has dropped the dead subscriber by itself.
    EXPECT_TRUE(list.empty());
}

}  // namespace
