#include "platform/core/Object.h"

namespace sluice {
namespace {
// Generation per slot; odd generations are live. Slots are reused with a new generation.
struct Registry {
    std::vector<std::uint32_t> generations{0};
    std::vector<std::uint32_t> free;
};
Registry& registry() {
    static Registry r;
    return r;
}

ObjectId Acquire() {
    Registry& r = registry();
    std::uint32_t slot;
    if (!r.free.empty()) {
        slot = r.free.back();
        r.free.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(r.generations.size());
        r.generations.push_back(0);
    }
    std::uint32_t& gen = r.generations[slot];
    gen += 1;  // even (dead) -> odd (live)
    return {slot, gen};
}
}  // namespace

Object::Object() : id_(Acquire()) {}
Object::Object(const Object&) : id_(Acquire()) {}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    if (id_.generation == 0) return;  // already retired
    Registry& r = registry();
    r.generations[id_.slot] += 1;  // odd -> even: every Ref to it now reads null
    r.free.push_back(id_.slot);
    id_ = {};
}

bool Object::IsAlive(ObjectId id) {
    const Registry& r = registry();
    return id.generation != 0 && id.slot < r.generations.size() &&
           r.generations[id.slot] == id.generation;
}

}  // namespace sluice
