#pragma once
// Class-wide (static) state that must not outlive the scene that filled it:
// the game's class-wide events and its `instance` singletons. Declared
// through ClassWide, each one registers itself once, and the engine empties
// all of them when a scene closes, after the last destruction hook of its
// components, so no subscription or instance of the old scene reaches the
// next one. No owner clears them by hand.
//
//   // in the class                      // in its .cpp
//   static engine::ClassWide<Event<GameController>> onHome;
//                                         engine::ClassWide<Event<GameController>> GameController::onHome{"GameController.onHome"};
//   static engine::ClassWide<engine::Ref<Wallet>> instance;
//                                         engine::ClassWide<engine::Ref<Wallet>> Wallet::instance{"Wallet.instance"};
//
// A ClassWide<T> is a T (same operations, same name in code). T is an
// engine::Ref (reset), a raw pointer (set to nullptr) or any type for which
// `EmptyClassWide(T&)` and `IsClassWideEmpty(const T&)` are found by
// argument-dependent lookup (the callback lists of utilities/base do that).
// Main thread only.
#include <string>
#include <vector>

#include "platform/core/ref.h"

namespace engine {

/// Every ClassWide of the program.
class ClassWideState {
public:
    /// Empties every one; the engine calls it as a scene closes.
    static void Clear();
    /// The names of those holding something (subscriptions, a live instance).
    static std::vector<std::string> Holding();
};

/// One registered piece of class-wide state; ClassWide derives from it privately.
class ClassWideEntry {
public:
    ClassWideEntry(const ClassWideEntry&) = delete;
    ClassWideEntry& operator=(const ClassWideEntry&) = delete;

protected:
    explicit ClassWideEntry(const char* name);
    virtual ~ClassWideEntry();

private:
    friend class ClassWideState;
    virtual void EmptyEntry() = 0;
    virtual bool EntryEmpty() const = 0;
    const char* entryName;
};

template <class U>
void EmptyClassWide(Ref<U>& instance) {
    instance.Reset();
}
template <class U>
bool IsClassWideEmpty(const Ref<U>& instance) {
    return !instance;
}

template <class T>
class ClassWide : public T, private ClassWideEntry {
public:
    /// `name` names it in checks ("Owner.field"); a string literal.
    explicit ClassWide(const char* name) : ClassWideEntry(name) {}
    using T::operator=;

private:
    void EmptyEntry() override { EmptyClassWide(static_cast<T&>(*this)); }
    bool EntryEmpty() const override { return IsClassWideEmpty(static_cast<const T&>(*this)); }
};

/// For the few singletons that are not engine objects and so cannot be Refs.
template <class U>
class ClassWide<U*> : private ClassWideEntry {
public:
    explicit ClassWide(const char* name) : ClassWideEntry(name) {}
    ClassWide& operator=(U* value) {
        pointer = value;
        return *this;
    }
    operator U*() const { return pointer; }
    U* operator->() const { return pointer; }

private:
    void EmptyEntry() override { pointer = nullptr; }
    bool EntryEmpty() const override { return pointer == nullptr; }

    U* pointer = nullptr;
};

}  // namespace engine
