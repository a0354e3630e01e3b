#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/GameObject.h"

namespace sw {

class Clock;
class Component;
class Template;
class TemplateLoader;
class Transform;

// Owns the objects of the running game and runs their hooks at the frame's phases.
// Destruction is safe at any moment: a destroyed object dies at once (every Ref to it
// turns empty) and its memory is released at the end of the frame.
class Scene {
 public:
  // `clock` is the owning world's: delayed destructions and routines follow it. `templates` loads the templates
  // that loaded and cloned trees name; null for none.
  Scene(const Clock& clock, TemplateLoader* templates);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const Clock& GetClock() const { return clock_; }

  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

  // Components of class T on objects active in the hierarchy, in creation order.
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> found;
    for (Component* c : components_) {
      if (T* t = FindCandidate<T>(c)) found.push_back(t);
    }
    return found;
  }
  // The same into `found`, which keeps its capacity: for code that looks every frame without allocating.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& found) const {
    found.clear();
    for (Component* c : components_) {
      if (T* t = FindCandidate<T>(c)) found.push_back(t);
    }
  }
  template <class T>
  T* FindObjectOfType() const {
    for (Component* c : components_) {
      if (T* t = FindCandidate<T>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  int CountObjectsOfType() const {
    int n = 0;
    for (Component* c : components_) n += FindCandidate<T>(c) != nullptr ? 1 : 0;
    return n;
  }
  // Active objects with this tag, in creation order.
  std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) const;
  GameObject* FindWithTag(const std::string& tag) const;
  // The first active object with this tag that accept(GameObject&) takes, in creation order.
  template <class F>
  GameObject* FindWithTag(const std::string& tag, F&& accept) const {
    for (const auto& o : objects_) {
      if (o && o->IsAlive() && o->IsActiveInHierarchy() && o->CompareTag(tag) && accept(*o)) return o.get();
    }
    return nullptr;
  }
  GameObject* Find(const std::string& name) const;  // the first active object so named
  std::vector<GameObject*> GetRootObjects() const;
  void GetRootObjects(std::vector<GameObject*>& roots) const;  // into the caller's list, cleared first
  size_t GetObjectCount() const;

  // At the end of the frame.
  void Destroy(Object& target);
  // After `seconds` of scaled time, at the end of the frame in which they are over.
  void Destroy(Object& target, float seconds);
  void DestroyNow(Object& target);

  // Destroys every root without the keep-across-loads flag, now.
  void UnloadAll();
  // UnloadAll, then builds every root of a scene file. Bad data throws LoadError and
  // leaves the scene as it was.
  void Load(const Template& scene);

  // A new tree from a template with one root: at the template's own local placement, or at a
  // world position and rotation; under `parent` when given. Runs the creation hooks.
  GameObject& Clone(const Template& original, Transform* parent = nullptr);
  GameObject& Clone(const Template& original, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
  // The same from a live object: references inside its tree point into the clone, others stay.
  GameObject& Clone(const GameObject& original, Transform* parent = nullptr);
  GameObject& Clone(const GameObject& original, glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
  // The clone's component that matches `original`.
  template <class T>
  T& Clone(const T& original, glm::vec3 position, glm::quat rotation,
           Transform* parent = nullptr) requires std::is_base_of_v<Component, T> {
    return *Clone(original.GetGameObject(), position, rotation, parent).template GetComponent<T>();
  }

  RoutineRunner& GetRoutines() { return routines_; }

  // The frame's phases, called by the World in this order.
  void RunStartPhase();
  void RunUpdatePhase();
  void RunRoutinePhase();
  // OnOverlayGui of every enabled, active behaviour, in update order.
  void RunOverlayGuiPhase();
  void RunEndOfFramePhase();

  // Makes trees built outside the scene its own, then runs their creation hooks, all of
  // them in pre-order. `objects` holds the trees in pre-order.
  void Adopt(std::vector<std::unique_ptr<GameObject>> objects, const std::vector<GameObject*>& roots, Transform* parent,
             bool worldPositionStays);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;

  template <class T>
  static T* FindCandidate(Component* c) {
    T* t = ComponentCast<T>(c);
    return (t != nullptr && c->IsAlive() && c->GetGameObject().IsActiveInHierarchy()) ? t : nullptr;
  }

  void RegisterObject(std::unique_ptr<GameObject> object);
  void RegisterComponent(Component& component);
  void OnComponentAdded(Component& component);
  // After an object's activeSelf or parent changed: hierarchy flags and hooks of its tree.
  void RefreshActivation(GameObject& root);
  void RunCreationHooks(const std::vector<Component*>& components);
  void RefreshEnabled(Component& component);
  GameObject& AdoptClone(std::vector<std::unique_ptr<GameObject>> objects, GameObject& root, Transform* parent,
                         bool worldPositionStays);
  void KillObject(GameObject& object);
  void KillComponent(Component& component);
  void InsertIntoUpdateList(Component& component);
  void ReleaseDead();
  static void CollectTree(GameObject& root, std::vector<GameObject*>& out);

  struct DelayedDestroy {
    Ref<Object> target;
    double due = 0.0;
    int64_t requestedFrame = 0;
  };

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // creation order
  std::vector<Component*> pendingStart_;              // created, not yet started
  struct ActivationLists {
    std::vector<GameObject*> tree;
    std::vector<Component*> components;
  };
  std::deque<ActivationLists> activationLists_;  // one per depth of RefreshActivation
  size_t activationDepth_ = 0;
  // Started, less those whose hook turned out to be the empty default; by execution order, then creation.
  std::vector<Component*> updateList_;
  std::vector<Component*> overlayGuiList_;
  std::vector<std::unique_ptr<Component>> deadComponents_;  // destroyed alone, freed at frame end
  std::vector<Ref<Object>> endOfFrameDestroys_;
  std::vector<DelayedDestroy> delayedDestroys_;
  const Clock& clock_;
  TemplateLoader* templates_;
  RoutineRunner routines_;
  uint64_t nextCreationSeq_ = 1;
  bool anyDeath_ = false;
};

}  // namespace sw
