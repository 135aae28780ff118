/*
 * Keeps the object tree and works out from it where objects are, whether they are active and which
 * component moments run. Transforms store local values and derive world ones through their parents
 * on request, while activity is cached per object and recomputed downwards. A switch of activity
 * refreshes that cache first and tells the components afterwards. Parents and scenes own their
 * objects; links back up are plain pointers. Components look up operations by name and hand
 * sequences and delayed calls to the engine's scheduler.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace sluice {

// ---- Transform ----

Transform* Transform::parent() const {
    SceneObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// The local point is scaled, turned, then moved by the parent's world values. Under a parent at x
// 10, turned 180 degrees, with scale 2, local (1, 0) becomes (2, 0), then (-2, 0), and lands at x
// 8. Scale, rotation and position each climb to the root separately; GetWorld gets all three in
// one climb.
Vec3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return localPosition_;
    const Vec3 scaled = Scale(localPosition_, p->worldScale());
    const Vec2 r = Rotate(scaled.xy(), p->rotation());
    const Vec3 base = p->position();
    return {base.x + r.x, base.y + r.y, base.z + scaled.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition_ = p ? p->WorldToLocal(world) : world;
}

float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    localRotation_ = p ? worldDegrees - p->rotation() : worldDegrees;
}

// Scales multiply axis by axis whatever the rotations between them, so a turned child under an
// unevenly scaled parent is never sheared.
Vec3 Transform::worldScale() const {
    const Transform* p = parent();
    return p ? Scale(p->worldScale(), localScale_) : localScale_;
}

// Has to agree with position(), rotation() and worldScale(): a change to how parents combine
// belongs in both places.
void Transform::GetWorld(Vec3& pos, float& rot, Vec3& scale) const {
    const Transform* p = parent();
    if (!p) {
        pos = localPosition_;
        rot = localRotation_;
        scale = localScale_;
        return;
    }
    Vec3 pPos, pScale;
    float pRot;
    p->GetWorld(pPos, pRot, pScale);
    const Vec3 scaled = Scale(localPosition_, pScale);
    const Vec2 r = Rotate(scaled.xy(), pRot);
    pos = {pPos.x + r.x, pPos.y + r.y, pPos.z + scaled.z};
    rot = pRot + localRotation_;
    scale = Scale(pScale, localScale_);
}

Vec3 Transform::right() const {
    const float r = rotation() * kDegToRad;
    return {std::cos(r), std::sin(r), 0};
}

Vec3 Transform::up() const {
    const float r = rotation() * kDegToRad;
    return {-std::sin(r), std::cos(r), 0};
}

Vec3 Transform::LocalToWorld(Vec3 local) const {
    const Vec3 s = Scale(local, worldScale());
    const Vec2 r = Rotate(s.xy(), rotation());
    const Vec3 p = position();
    return {p.x + r.x, p.y + r.y, p.z + s.z};
}

Vec3 Transform::WorldToLocal(Vec3 world) const {
    const Vec3 p = position();
    const Vec2 r = Rotate((world - p).xy(), -rotation());
    const Vec3 s = worldScale();
    // An axis scaled to 0 cannot be inverted; it yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {div(r.x, s.x), div(r.y, s.y), div(world.z - p.z, s.z)};
}

int Transform::childCount() const {
    return static_cast<int>(owner_->children().size());
}

// at() throws for an index outside the list; a negative one becomes a huge unsigned number and
// throws too.
Transform& Transform::GetChild(int index) const {
    return owner_->children().at(static_cast<std::size_t>(index))->transform();
}

// Looks at direct children only and finds inactive ones too; FindInChildren searches the whole
// subtree.
Transform* Transform::Find(std::string_view childName) const {
    for (const auto& c : owner_->children())
        if (c->name == childName && !c->detached_) return &c->transform();
    return nullptr;
}

// ---- SceneObject ----

SceneObject::SceneObject(std::string n) : name(std::move(n)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children first, then components, each list front to back: the order in which they
    // were made. One by one, since a vector's clear() frees its elements in an order each
    // standard library picks for itself (libc++ goes back to front).
    for (auto& child : children_) child.reset();
    children_.clear();
    for (auto& component : components_) component.reset();
    components_.clear();
}

// Reads the parent's cached flag instead of climbing to the root, so that flag must already be
// right; hence the walk from the top down. No moment runs from here.
void SceneObject::RefreshActive() {
    hierarchyActive_ = activeOwn_ && (!parent_ || parent_->hierarchyActive_);
    for (auto& c : children_) c->RefreshActive();
}

// Under an inactive parent only the object's own flag changes. Its components hear of it when the
// parent is switched on and the walk reaches this object.
void SceneObject::Activate(bool on) {
    if (activeOwn_ == on) return;
    const bool parentActive = !parent_ || parent_->activeInTree();
    activeOwn_ = on;
    // Comes before the moments: PropagateActivation compares hierarchyActive_ with the state it
    // announces.
    RefreshActive();
    if (parentActive && !destroyRequested_) PropagateActivation(on);
}

void SceneObject::SetLayer(int newLayer) {
    layer = std::clamp(newLayer, 0, 31);
}

void SceneObject::PropagateActivation(bool nowActive) {
    Engine* engine = Engine::TryCurrent();
    if (!engine || engine->InConstruction()) return;
    // By index, as a moment may attach a component and make the vector reallocate; c stays valid
    // because the component itself does not move.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.destroyed_) continue;
        if (nowActive)
            engine->OnActivated(c);
        else
            engine->OnDeactivated(c);
        // A moment switched this object the other way: that switch has told the rest.
        if (hierarchyActive_ != nowActive) return;
    }
    // Children are visited by index: a moment may add objects under this one.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        SceneObject& child = *children_[i];
        // A child switched off by itself was inactive before and stays so, hence there is nothing
        // to tell its subtree.
        if (child.activeOwn_) child.PropagateActivation(nowActive);
    }
}

// Takes ownership. owner_ is set before a moment can run, and ref is taken while the pointer still
// holds the component. On an inactive object the component is only stored.
void SceneObject::Attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    if (engine->InConstruction())
        engine->NoteConstructed(*this);
    else if (activeInTree())
        engine->OnActivated(ref);
}

// Moves an object only towards the end of its siblings: one already behind the given sibling stays
// put, and roots are not reordered.
void SceneObject::MoveAfter(const SceneObject* sibling) {
    if (!parent_ || !sibling || sibling == this || sibling->parent_ != parent_) return;
    auto& siblings = parent_->children_;
    auto find = [&](const SceneObject* o) {
        return std::find_if(siblings.begin(), siblings.end(),
                            [o](const auto& p) { return p.get() == o; });
    };
    auto self = find(this), after = find(sibling);
    if (self == siblings.end() || after == siblings.end() || self > after) return;
    // Turns the range left by one: to put A after C in A, B, C, D, the part A, B, C becomes B, C,
    // A and D stays.
    std::rotate(self, self + 1, after + 1);
}

// The object goes to the end of its new siblings. With worldPositionStays off it keeps its local
// values, so its place in the world follows the new parent.
void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    const Vec3 worldPos = transform_.position();
    const float worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.worldScale();
    const bool wasActive = activeInTree();

    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [&](const auto& p) { return p.get() == this; });
        // Ownership moves out before the erase, which would otherwise destroy this very object.
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->TakeRoot(this);
    }
    if (!self) return;
    parent_ = newParent;
    if (newParent) {
        scene_ = newParent->scene_;
        newParent->children_.push_back(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // The new local scale is the world scale over the parent's: 3 under a parent of 2 is
        // stored as 1.5. Where the parent's scale is 0 it becomes 0.
        const Vec3 ps = newParent ? newParent->transform_.worldScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        transform_.SetLocalScale(
            {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    RefreshActive();
    const bool nowActive = activeInTree();
    if (wasActive != nowActive && !destroyRequested_) PropagateActivation(nowActive);
}

// Depth first, testing this object before its children. Stopping at an inactive object loses
// nothing, as its descendants are inactive too.
SceneObject* SceneObject::FindInChildren(std::string_view childName, bool includeInactive) {
    if (detached_ || (!includeInactive && !activeInTree())) return nullptr;
    if (name == childName) return this;
    for (const auto& c : children_)
        if (SceneObject* found = c->FindInChildren(childName, includeInactive)) return found;
    return nullptr;
}

// ---- Scene ----

Scene::~Scene() {
    roots_.clear();
}

// The tree owns the new object; the returned pointer does not. Scene and parent are set before
// RefreshActive, which reads the parent's flag.
SceneObject* Scene::CreateObject(std::string objectName, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(std::move(objectName));
    SceneObject* raw = obj.get();
    raw->scene_ = this;
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    raw->RefreshActive();
    if (Engine* e = Engine::TryCurrent(); e && e->InConstruction()) e->NoteConstructed(*raw);
    return raw;
}

// Hands over ownership, or null when the object is not a root here. The object's scene_ is
// unchanged until the caller places it elsewhere.
std::unique_ptr<SceneObject> Scene::TakeRoot(SceneObject* root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    root->scene_ = this;
    root->parent_ = nullptr;
    root->RefreshActive();
    roots_.push_back(std::move(root));
}

// ---- Component ----

Component::Component(const Component& o) : Object(o), moments_(o.moments_), enabled_(o.enabled_) {}

// The scheduler refers to components as owners of sequences and calls, so it has to let go of this
// one before the memory is freed.
Component::~Component() {
    if (Engine* e = Engine::TryCurrent()) e->scheduler().ForgetOwner(*this);
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    static const std::string none;
    return owner_ ? owner_->name : none;
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->activeInTree();
}

// enabledCalled_ keeps the two moments in pairs. Until the component is awoken, or while its
// object is inactive, only the flag is recorded.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Engine* e = Engine::TryCurrent();
    if (!e || !owner_ || !awoken_ || destroyed_ || !owner_->activeInTree()) return;
    if (on && !enabledCalled_) {
        // Set before the moment, so that a SetEnabled(false) made inside it still gets its
        // OnBecameInactive.
        enabledCalled_ = true;
        OnBecameActive();
    } else if (!on && enabledCalled_) {
        enabledCalled_ = false;
        OnBecameInactive();
    }
}

// A refused routine is destroyed on return without running any of its body, since it starts
// suspended.
void Component::StartRoutine(Routine routine, std::string seqName) {
    if (!owner_ || destroyed_ || !owner_->activeInTree()) return;
    Engine::Current().scheduler().Start(*this, std::move(routine), std::move(seqName));
}

bool Component::StartRoutine(std::string_view seqName) {
    std::optional<Routine> r = MakeRoutine(seqName);
    if (!r) {
        Log::Error(name(), ": no sequence \"", seqName, "\" to start");
        return false;
    }
    // The argument is left out of the recorded name: "ShowPage(4)" is started as ShowPage. The
    // result is true even if the object is inactive and the other overload drops the routine.
    StartRoutine(std::move(*r), std::string(ParseOperationCall(seqName).name));
    return true;
}

namespace {
// Gives an int operation called without its number the default one; storage holds the
// argument's text the call then points at.
void WithDefaultArgument(const Operation& op, OperationCall& call, std::string& storage) {
    if (op.arg != OperationArg::kInt || call.hasArg || !op.defaultInt) return;
    // call.arg is a view into storage, so storage is filled first and must outlive the use of
    // call. With a default of 3, the bare name then acts as if written with (3).
    storage = std::to_string(*op.defaultInt);
    call.arg = storage;
    call.hasArg = true;
}
}  // namespace

std::string Component::CheckCall(std::string_view call) const {
    const OperationTable* table = operations();
    if (!table) return "no operation \"" + std::string(ParseOperationCall(call).name) + "\"";
    return table->Check(call);
}

bool Component::CallAction(std::string_view callText) {
    if (std::string why = CheckCall(callText); !why.empty()) {
        Log::Error(name(), ": ", why);
        return false;
    }
    OperationCall call = ParseOperationCall(callText);
    // Dereferenced without a test because CheckCall has already refused a missing table or
    // operation.
    const Operation& op = *operations()->Find(call.name);
    std::string fallback;
    WithDefaultArgument(op, call, fallback);
    if (op.run)
        op.run(*this, call);
    else
        StartRoutine(op.make(*this, call), std::string(call.name));
    return true;
}

// Gives nullopt, without logging, also for an operation that has only an action or an argument
// that does not fit; the caller reports it.
std::optional<Routine> Component::MakeRoutine(std::string_view callText) {
    const OperationTable* table = operations();
    const OperationCall call = ParseOperationCall(callText);
    const Operation* op = table ? table->Find(call.name) : nullptr;
    if (!op || !op->make || !CheckArgument(*op, call).empty()) return std::nullopt;
    OperationCall withDefault = call;
    std::string fallback;
    WithDefaultArgument(*op, withDefault, fallback);
    return op->make(*this, withDefault);
}

void Component::StopRoutine(std::string_view seqName) {
    Engine::Current().scheduler().Stop(*this, seqName);
}
void Component::StopAllRoutines() {
    Engine::Current().scheduler().StopAll(*this);
}

// The call is checked when asked for, so a wrong name is reported here and not once the delay is
// over.
void Component::CallLater(std::string_view callName, float delaySeconds) {
    if (std::string why = CheckCall(callName); !why.empty()) {
        Log::Error(name(), ": delayed call refused: ", why);
        return;
    }
    Engine::Current().scheduler().CallLater(*this, callName, delaySeconds, -1);
}
void Component::CallRepeating(std::string_view callName, float delaySeconds, float repeatSeconds) {
    if (std::string why = CheckCall(callName); !why.empty()) {
        Log::Error(name(), ": repeating call refused: ", why);
        return;
    }
    // The period goes where CallLater passes -1 for a call that does not repeat.
    Engine::Current().scheduler().CallLater(*this, callName, delaySeconds, repeatSeconds);
}
void Component::CancelCall(std::string_view callName) {
    if (callName.empty()) return;  // the argument-less overload cancels all
    Engine::Current().scheduler().CancelCall(*this, callName);
}
void Component::CancelCall() {
    Engine::Current().scheduler().CancelCall(*this, {});
}
bool Component::IsCallPending(std::string_view callName) const {
    return Engine::Current().scheduler().IsCallPending(*this, callName);
}

}  // namespace sluice
