#pragma once
// The twelve species of the track. They differ only in what they show when
// the crocodile's jaw comes near and they can be eaten: the runners run,
// the birds fly. Their looks are their templates (assets/prefabs/animals/).
#include "track/animals/animal_base.h"

class FennecFox final : public AnimalBase {
public:
    FennecFox() : AnimalBase(AnimalEmotion::Run) {}
};
class Gaur final : public AnimalBase {
public:
    Gaur() : AnimalBase(AnimalEmotion::Run) {}
};
class GemsBok final : public AnimalBase {
public:
    GemsBok() : AnimalBase(AnimalEmotion::Run) {}
};
class MonitorLizard final : public AnimalBase {
public:
    MonitorLizard() : AnimalBase(AnimalEmotion::Run) {}
};
class Numbat final : public AnimalBase {
public:
    Numbat() : AnimalBase(AnimalEmotion::Run) {}
};
class Kakapo final : public AnimalBase {
public:
    Kakapo() : AnimalBase(AnimalEmotion::Fly) {}
};
class Kiwi final : public AnimalBase {
public:
    Kiwi() : AnimalBase(AnimalEmotion::Fly) {}
};
class Macaw final : public AnimalBase {
public:
    Macaw() : AnimalBase(AnimalEmotion::Fly) {}
};
class Quail final : public AnimalBase {
public:
    Quail() : AnimalBase(AnimalEmotion::Fly) {}
};
class Seagal final : public AnimalBase {
public:
    Seagal() : AnimalBase(AnimalEmotion::Fly) {}
};
class ShoeBill final : public AnimalBase {
public:
    ShoeBill() : AnimalBase(AnimalEmotion::Fly) {}
};
class Valture final : public AnimalBase {
public:
    Valture() : AnimalBase(AnimalEmotion::Fly) {}
};
