/*
 * Converts described structs to and from JSON objects by walking their TypeInfo. Reading fills
 * fields in the file's key order and runs the type's checks last, so a check sees the final
 * values.
 */
#include "platform/reflect/Codec.h"

namespace sw {

void ReadStructFields(const TypeInfo& type, void* self, const Json& j, ReadContext& ctx) {
  if (!j.is_object()) ctx.Fail("an object with the fields of " + type.GetName(), &j);
  for (const auto& [key, value] : j.items()) {
    ReadContext::Scope at(ctx, key);
    const FieldInfo* field = type.FindField(key);
    if (field == nullptr) ctx.Fail("a field of " + type.GetName() + " (\"" + key + "\" is not one)");
    field->read(self, value, ctx);
  }
  // A missing key leaves its field untouched, so required fields are tested on the instance: a
  // reference set beforehand passes.
  for (const FieldInfo& field : type.GetOwnFields()) {
    if (field.required && !field.isSet(self)) {
      ReadContext::Scope at(ctx, field.name);
      ctx.Fail("a reference: " + type.GetName() + "." + field.name + " must be set");
    }
  }
  for (const TypeInfo::Check& check : type.GetChecks()) check(self, ctx);
}

Json WriteStructFields(const TypeInfo& type, const void* self, WriteContext& ctx) {
  Json fields = Json::object();
  for (const FieldInfo& field : type.GetOwnFields()) fields[field.name] = field.write(self, ctx);
  return fields;
}

}  // namespace sw
