#include "platform/ui/Button.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Button, "Button")

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable_);
  t.Field("onClick", &Button::onClick_);
}

bool Button::Click() {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  // A binding may change the list (or destroy the button): run a copy.
  const std::vector<Binding> bindings = onClick_;
  for (const Binding& binding : bindings) binding.Invoke();
  return true;
}

}  // namespace sw
