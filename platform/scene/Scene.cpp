/*
 * Owns the scene's objects, drives their components' hooks and frees what was destroyed. An object
 * enters through RegisterObject; RunCreationHooks then creates and enables its components and
 * queues them for RunStartPhase, which puts them on the sorted lists that the update and overlay
 * passes walk. Destruction has two steps: DestroyNow runs the closing hooks and marks the target
 * dead, and ReleaseDead frees it at the end of the frame. That delay is what lets the lists, and a
 * hook still running, hold raw pointers.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/HookGuard.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TreeBuilder.h"
#include "platform/scene/TreeWriter.h"
#include "platform/time/Clock.h"

namespace sw {

namespace {

// The hook of each enabled component on a pass's list; those whose hook turned out to be the empty default (`has`
// cleared) leave the list once the pass is done.
template <class Call>
void RunHookPass(std::vector<Component*>& list, std::string_view hook, bool Component::*has, Call call) {
  bool dropped = false;
  // Enabled state is tested at each component's turn, so one that an earlier hook disabled is
  // skipped in this same pass.
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (!c->IsActiveAndEnabled()) continue;
    CallGuarded(*c, hook, [c, &call] { call(*c); });
    // Read after the call, since it is the empty base hook that clears the flag. A component that
    // is disabled keeps its place until its hook has run once.
    dropped = dropped || !(c->*has);
  }
  // Erasing inside the loop would shift the later entries and make the index skip one.
  if (dropped) std::erase_if(list, [has](const Component* c) { return !(c->*has); });
}

}  // namespace

Scene::Scene(const Clock& clock, TemplateLoader* templates) : clock_(clock), templates_(templates), routines_(clock) {}

Scene::~Scene() {
  // Walks a copy of the roots, because the hooks may change the scene. A root that an earlier hook
  // destroyed is dead but still in memory, and DestroyNow ignores it.
  for (GameObject* root : GetRootObjects()) DestroyNow(*root);
  ReleaseDead();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_unique<GameObject>(std::move(name));
  GameObject& created = *object;
  // Registered before activation, so that a hook can already reach the scene through its object.
  RegisterObject(std::move(object));
  if (parent != nullptr) {
    created.GetTransform().SetParent(parent, false);
  } else {
    RefreshActivation(created);
  }
  return created;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  for (const auto& o : objects_) {
    if (o && o->IsAlive() && o->IsActiveInHierarchy() && o->CompareTag(tag)) found.push_back(o.get());
  }
  return found;
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
  // The first match in registration order wins; objects inactive in the hierarchy are not found.
  for (const auto& o : objects_) {
    if (o && o->IsAlive() && o->IsActiveInHierarchy() && o->CompareTag(tag)) return o.get();
  }
  return nullptr;
}

GameObject* Scene::Find(const std::string& name) const {
  for (const auto& o : objects_) {
    if (o && o->IsAlive() && o->IsActiveInHierarchy() && o->GetName() == name) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Scene::GetRootObjects() const {
  std::vector<GameObject*> roots;
  GetRootObjects(roots);
  return roots;
}

void Scene::GetRootObjects(std::vector<GameObject*>& roots) const {
  roots.clear();
  for (const auto& o : objects_) {
    if (o && o->IsAlive() && o->GetParent() == nullptr) roots.push_back(o.get());
  }
}

size_t Scene::GetObjectCount() const {
  size_t n = 0;
  for (const auto& o : objects_) n += (o && o->IsAlive()) ? 1 : 0;
  return n;
}

void Scene::Destroy(Object& target) {
  if (!target.IsAlive()) return;
  // Only queued: the target keeps running until the end of the frame. Queued twice, it is still
  // killed once, as DestroyNow ignores the dead.
  endOfFrameDestroys_.emplace_back(&target);
}

void Scene::Destroy(Object& target, float seconds) {
  if (seconds <= 0.0f) {
    Destroy(target);
    return;
  }
  if (!target.IsAlive()) return;
  // The deadline is absolute: a call at 10.0 with 2.5 seconds falls due at 12.5.
  delayedDestroys_.push_back({Ref<Object>(&target), clock_.Now() + seconds, clock_.FrameCount()});
}

void Scene::DestroyNow(Object& target) {
  if (!target.IsAlive()) return;
  if (auto* object = dynamic_cast<GameObject*>(&target)) {
    KillObject(*object);
  } else if (auto* component = dynamic_cast<Component*>(&target)) {
    // The object's transform_ and the tree links depend on the Transform, so it goes only with its
    // object.
    if (dynamic_cast<Transform*>(component) != nullptr) {
      Log::Error("A Transform cannot be destroyed on its own; destroy its object \"" + component->GetName() +
                 "\" instead");
      return;
    }
    KillComponent(*component);
  }
}

void Scene::UnloadAll() {
  for (GameObject* root : GetRootObjects()) {
    if (!root->GetKeepAcrossLoads()) DestroyNow(*root);
  }
}

void Scene::RunStartPhase() {
  // By index with the count read again: components created by an OnStart start in this pass too.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    // One that is disabled now is passed over but stays queued, and starts in a later pass once it
    // is enabled.
    if (!c->IsAlive() || c->started_ || !c->enabledState_) continue;
    // Set before the hook, so an OnStart that throws is not tried again. The component is on the
    // update list by then and still gets its updates.
    c->started_ = true;
    InsertIntoUpdateList(*c);
    CallGuarded(*c, "OnStart", [c] { c->OnStart(); });
  }
  std::erase_if(pendingStart_, [](Component* c) { return !c->IsAlive() || c->started_; });
}

void Scene::RunUpdatePhase() {
  // The list does not change during the pass: new components join it in the start phase, and
  // destroyed ones stay in memory (disabled) until the end of the frame.
  RunHookPass(updateList_, "OnUpdate", &Component::updates_, [](Component& c) { c.OnUpdate(); });
}

void Scene::RunRoutinePhase() { routines_.ResumeDue(); }

void Scene::RunOverlayGuiPhase() {
  RunHookPass(overlayGuiList_, "OnOverlayGui", &Component::drawsOverlayGui_, [](Component& c) { c.OnOverlayGui(); });
}

void Scene::RunEndOfFramePhase() {
  // Routines come first, so that what they pass to Destroy is gone in this same frame.
  routines_.ResumeEndOfFrame();

  // The size is read again each round: an OnDestroyed hook may queue more, and those are handled
  // here too.
  for (size_t i = 0; i < endOfFrameDestroys_.size(); ++i) {
    if (Object* o = endOfFrameDestroys_[i].Get()) DestroyNow(*o);
  }
  endOfFrameDestroys_.clear();

  // A deadline of 12.5 counts as reached once the clock plus kDueSlack is at least 12.5.
  const double now = clock_.Now() + Clock::kDueSlack;
  // By index, as a hook that asks for another delayed destroy can make the vector reallocate.
  for (size_t i = 0; i < delayedDestroys_.size(); ++i) {
    if (delayedDestroys_[i].due > now) continue;
    if (Object* o = delayedDestroys_[i].target.Get()) DestroyNow(*o);
    // Marks the entry as done for the erase below.
    delayedDestroys_[i].target.Reset();
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.target; });

  ReleaseDead();
}

void Scene::Adopt(std::vector<std::unique_ptr<GameObject>> objects, const std::vector<GameObject*>& roots,
                  Transform* parent, bool worldPositionStays) {
  // Parent first, while the trees are still outside the scene, so the hooks run once below.
  if (parent != nullptr) {
    for (GameObject* root : roots) root->GetTransform().SetParent(parent, worldPositionStays);
  }
  // Marks where the new objects begin: with 5 already present, they start at index 5.
  const size_t first = objects_.size();
  for (auto& o : objects) RegisterObject(std::move(o));
  // The flags of every tree are settled before the first hook, because RunCreationHooks decides by
  // them.
  for (GameObject* root : roots) root->RecomputeActiveInHierarchy();
  std::vector<Component*> components;
  // Gathered before any hook runs, since a hook may create objects and so grow objects_ during the
  // walk.
  for (size_t i = first; i < objects_.size(); ++i) {
    for (const auto& c : objects_[i]->components_) components.push_back(c.get());
  }
  RunCreationHooks(components);
}

void Scene::Load(const Template& scene) {
  // Built before the unload, so if building throws, the current scene is left as it was.
  TreeBuilder::Built built = TreeBuilder::BuildTemplate(scene, templates_);
  UnloadAll();
  Adopt(std::move(built.objects), built.roots, nullptr, false);
}

GameObject& Scene::AdoptClone(std::vector<std::unique_ptr<GameObject>> objects, GameObject& root, Transform* parent,
                              bool worldPositionStays) {
  Adopt(std::move(objects), {&root}, parent, worldPositionStays);
  return root;
}

GameObject& Scene::Clone(const Template& original, Transform* parent) {
  TreeBuilder::Built built = TreeBuilder::BuildTemplate(original, templates_);
  // Taken before the move below and still good after it, as only the owning pointers move. The
  // template must yield at least one root.
  GameObject& root = *built.roots.front();
  return AdoptClone(std::move(built.objects), root, parent, false);
}

GameObject& Scene::Clone(const Template& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
  TreeBuilder::Built built = TreeBuilder::BuildTemplate(original, templates_);
  GameObject& root = *built.roots.front();
  // The root has no parent yet, so these local values are world values; passing true below keeps
  // them when the parent is set.
  root.GetTransform().SetLocalPosition(position);
  root.GetTransform().SetLocalRotation(rotation);
  return AdoptClone(std::move(built.objects), root, parent, true);
}

GameObject& Scene::Clone(const GameObject& original, Transform* parent) {
  const std::shared_ptr<const Template> t = TreeWriter::Snapshot(original);
  TreeBuilder::Built built = TreeBuilder::BuildTemplate(*t, templates_, true);
  GameObject& root = *built.roots.front();
  return AdoptClone(std::move(built.objects), root, parent, false);
}

GameObject& Scene::Clone(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent) {
  const std::shared_ptr<const Template> t = TreeWriter::Snapshot(original);
  TreeBuilder::Built built = TreeBuilder::BuildTemplate(*t, templates_, true);
  GameObject& root = *built.roots.front();
  root.GetTransform().SetLocalPosition(position);
  root.GetTransform().SetLocalRotation(rotation);
  return AdoptClone(std::move(built.objects), root, parent, true);
}

void Scene::RegisterObject(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  // The place push_back is about to give it, so it must be read before the push.
  object->sceneIndex_ = objects_.size();
  for (const auto& c : object->components_) RegisterComponent(*c);
  objects_.push_back(std::move(object));
}

void Scene::RegisterComponent(Component& component) {
  // Grows with each registration and later breaks ties between equal execution orders.
  component.creationSeq_ = nextCreationSeq_++;
  // Keeps Transforms out of pendingStart_, and so out of the update and overlay lists.
  component.runsFramePhases_ = dynamic_cast<Transform*>(&component) == nullptr;
  components_.push_back(&component);
}

void Scene::OnComponentAdded(Component& component) {
  RegisterComponent(component);
  // Runs before AddComponent returns. On an inactive object nothing happens yet; a later
  // RefreshActivation creates the component.
  RunCreationHooks({&component});
}

void Scene::RefreshActivation(GameObject& root) {
  root.RecomputeActiveInHierarchy();
  // The hooks may (de)activate other objects and come back here, so each depth keeps its own lists; kept from call
  // to call, so that turning a tree on and off (a pool's take-out and put-back) allocates nothing.
  if (activationDepth_ == activationLists_.size()) activationLists_.emplace_back();
  ActivationLists& lists = activationLists_[activationDepth_];  // a deque: deeper levels do not move it
  ++activationDepth_;
  // Lowers the depth on every way out, an exception while collecting included.
  struct Leave {
    size_t& depth;
    ~Leave() { --depth; }
  } leave{activationDepth_};
  lists.tree.clear();
  lists.components.clear();
  // Takes inactive objects too: those that have just been switched off still need their
  // OnDisabled.
  CollectTree(root, lists.tree);
  for (GameObject* o : lists.tree) {
    for (const auto& c : o->components_) lists.components.push_back(c.get());
  }
  RunCreationHooks(lists.components);
}

// Two loops, so that the active components of the list have had OnCreate before the second loop
// enables them. The pointers hold throughout, because a component destroyed by a hook is freed
// only at the end of the frame.
void Scene::RunCreationHooks(const std::vector<Component*>& components) {
  for (Component* c : components) {
    if (c->created_ || !c->GetGameObject().IsActiveInHierarchy() || !c->IsAlive()) continue;
    // Set before the hook, so a nested refresh from inside OnCreate does not create it twice.
    c->created_ = true;
    if (c->runsFramePhases_) pendingStart_.push_back(c);
    CallGuarded(*c, "OnCreate", [c] { c->OnCreate(); });
  }
  for (Component* c : components) {
    if (c->IsAlive()) RefreshEnabled(*c);
  }
}

// Compares the wanted state with enabledState_ and runs a hook only on a difference, so repeated
// calls do no harm. Switching off a parent turns the wanted state of an enabled component below it
// to false: it gets OnDisabled once, and the next call finds both false.
void Scene::RefreshEnabled(Component& c) {
  // The cheap flags first: a pool turns whole trees on and off.
  const bool desired = c.created_ && !c.dying_ && c.GetGameObject().IsActiveInHierarchy() &&
                       !c.GetGameObject().dying_ && c.IsEnabledSelf() && c.IsAlive();
  if (desired == c.enabledState_) return;
  // Stored before the hook, so a call that comes back here from the hook sees the new state and
  // stops.
  c.enabledState_ = desired;
  if (desired) {
    CallGuarded(c, "OnEnabled", [&c] { c.OnEnabled(); });
  } else {
    CallGuarded(c, "OnDisabled", [&c] { c.OnDisabled(); });
    routines_.StopAll(c.GetInstanceID());  // by id: a cast to Behaviour here was most of a pool's put-back
  }
}

void Scene::KillObject(GameObject& object) {
  if (object.dying_) return;
  std::vector<GameObject*> tree;
  CollectTree(object, tree);
  // The whole tree is marked before any hook. This makes RefreshEnabled want every component off,
  // and makes a hook's attempt to destroy an object of this tree return at once.
  for (GameObject* o : tree) o->dying_ = true;

  for (GameObject* o : tree) {
    // By index, as OnDisabled may add components to the same list. The whole tree is disabled
    // before the first OnDestroyed.
    for (size_t i = 0; i < o->components_.size(); ++i) RefreshEnabled(*o->components_[i]);
  }
  for (GameObject* o : tree) {
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      // A component on an object that was never active had no OnCreate, so it gets no OnDestroyed
      // either.
      if (c->IsAlive() && c->created_ && !c->dying_) {
        c->dying_ = true;
        CallGuarded(*c, "OnDestroyed", [c] { c->OnDestroyed(); });
      }
    }
  }

  // The hooks may have added children or components; they go too, without hooks.
  tree.clear();
  CollectTree(object, tree);
  // Otherwise a surviving parent would go on listing a child that is about to be freed.
  object.GetTransform().DetachFromParent();
  for (GameObject* o : tree) {
    o->dying_ = true;
    for (const auto& c : o->components_) {
      c->dying_ = true;
      // Makes the update and overlay passes skip it while it still sits on their lists.
      c->enabledState_ = false;
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) routines_.StopAll(*b);
      c->MarkDestroyed();
    }
    o->MarkDestroyed();
  }
  anyDeath_ = true;
}

void Scene::KillComponent(Component& component) {
  if (component.dying_) return;
  // Set first, so a hook that destroys the same component again returns at the top.
  component.dying_ = true;
  if (component.enabledState_) {
    component.enabledState_ = false;
    CallGuarded(component, "OnDisabled", [&component] { component.OnDisabled(); });
  }
  if (component.created_) CallGuarded(component, "OnDestroyed", [&component] { component.OnDestroyed(); });
  if (auto* b = dynamic_cast<Behaviour*>(&component)) routines_.StopAll(*b);
  component.MarkDestroyed();

  auto& owned = component.gameObject_->components_;
  for (auto it = owned.begin(); it != owned.end(); ++it) {
    if (it->get() == &component) {
      // Ownership is parked, not dropped: the scene's lists still point at the component, and the
      // call may come from one of its own hooks.
      deadComponents_.push_back(std::move(*it));
      owned.erase(it);
      break;
    }
  }
  anyDeath_ = true;
}

void Scene::InsertIntoUpdateList(Component& component) {
  // Asked once and stored, because a value that changed later would break the sorting the binary
  // search relies on.
  const int order = component.ExecutionOrder();
  component.executionOrder_ = order;
  // Lower order first, then the older component. Among order 0 with sequence 3 and 7, a new one
  // with order 0 and sequence 5 goes between them.
  auto before = [](const Component* a, const Component* b) {
    return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                    : a->creationSeq_ < b->creationSeq_;
  };
  updateList_.insert(std::upper_bound(updateList_.begin(), updateList_.end(), &component, before), &component);
  overlayGuiList_.insert(std::upper_bound(overlayGuiList_.begin(), overlayGuiList_.end(), &component, before),
                         &component);
}

void Scene::ReleaseDead() {
  if (!anyDeath_) return;
  anyDeath_ = false;
  auto dead = [](const Component* c) { return !c->IsAlive(); };
  // The raw pointer lists are cleaned before the owners let go, since the test reads each
  // component.
  std::erase_if(components_, dead);
  std::erase_if(pendingStart_, dead);
  std::erase_if(updateList_, dead);
  std::erase_if(overlayGuiList_, dead);
  deadComponents_.clear();
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
  // Erasing moved the survivors: with the second of three objects gone, the third goes from index
  // 2 to 1.
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
}

// Appends parents before children, inactive ones included; it does not clear the list, so callers
// that reuse one must.
void Scene::CollectTree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.GetTransform().GetChildren()) CollectTree(child->GetGameObject(), out);
}

}  // namespace sw
