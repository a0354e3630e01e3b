/*
 * Resolves operation names to calls on components. A Binding is checked when its data is read and
 * looked up again at each Invoke, since the target or its components may have changed by then.
 * SendMessage instead looks up a bare operation name on the type of each component.
 */
#include "platform/scene/Binding.h"

#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/HookGuard.h"
#include "platform/scene/RefCodec.h"

namespace sw {

SW_DEFINE_STRUCT(Binding, "Binding")

void Binding::Describe(TypeBuilder<Binding>& t) {
  // The check below dereferences the target, so it relies on this field being set.
  t.Field("target", &Binding::target).Required();
  t.Field("operation", &Binding::operation);
  t.Check(+[](const Binding& b, ReadContext& ctx) {
    // Puts failures of this check at the operation field, including the one about the target's
    // components.
    ReadContext::Scope at(ctx, "operation");
    const TypeRegistry::FoundOperation found = TypeRegistry::FindOperation(b.operation);
    if (found.operation == nullptr) {
      ctx.Fail("a registered operation \"<Type>.<Operation>\" (\"" + b.operation + "\" is not one)");
    }
    for (const Component* c : b.target->GetAllComponents()) {
      // IsA also accepts a component whose type derives from the operation's type.
      if (c->GetType().IsA(*found.type)) return;
    }
    ctx.Fail("an operation of a component on its target (\"" + b.target->GetName() + "\" has no " +
             found.type->GetName() + ")");
  });
}

void Binding::Invoke() const {
  const TypeRegistry::FoundOperation found = TypeRegistry::FindOperation(operation);
  if (found.operation == nullptr) {
    Log::Error("Binding to \"" + operation + "\": no such operation is registered");
    return;
  }
  GameObject* object = target.Get();
  if (object == nullptr) {
    Log::Error("Binding to \"" + operation + "\": its target object is missing");
    return;
  }
  for (Component* c : object->GetAllComponents()) {
    if (c->GetType().IsA(*found.type)) {
      CallGuarded(*c, operation, [&] { (*found.operation)(*c); });
      // Only the first match is called, even if the object has several such components.
      return;
    }
  }
  Log::Error("Binding to \"" + operation + "\": \"" + object->GetName() + "\" has no " + found.type->GetName());
}

void SendMessage(GameObject& object, const std::string& name) {
  for (Component* c : object.GetAllComponents()) {
    // Components without the operation are skipped, and no error is logged if none has it.
    if (const TypeInfo::Operation* op = c->GetType().FindOperation(name)) {
      CallGuarded(*c, name, [&] { (*op)(*c); });
    }
  }
}

}  // namespace sw
