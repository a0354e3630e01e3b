/*
 * Checks the extra winning scalings when the data is read: they must sit beside a judge, name
 * objects that this judge lists, and give a direction. It takes no part in the play itself.
 */
#include "game/outcome/AcceptedAnswers.h"

#include <algorithm>

#include "core/utils/PairCodec.h"
#include "game/outcome/ActionController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

SW_DEFINE_TYPE(AcceptedAnswers, "AcceptedAnswers")

void AcceptedAnswers::Describe(sw::TypeBuilder<AcceptedAnswers>& t) {
  t.Field("answers", &AcceptedAnswers::answers);
  t.Check(+[](const AcceptedAnswers& a, sw::ReadContext& ctx) {
    const ActionController* judge = a.GetComponent<ActionController>();
    // Comes first because the loop below reads the judge's list.
    if (judge == nullptr) ctx.Fail("an ActionController on the same object: accepted answers belong to a judge");
    sw::ReadContext::Scope at(ctx, "answers");
    for (size_t i = 0; i < a.answers.size(); ++i) {
      sw::ReadContext::Scope entry(ctx, i);
      const ScalableObject* object = a.answers[i].Key().Get();
      const bool listed =
          std::any_of(judge->scalableObjects.begin(), judge->scalableObjects.end(),
                      [&](const sw::Ref<ScalableObject>& o) { return object != nullptr && o == object; });
      if (!listed) {
        sw::ReadContext::Scope key(ctx, "Key");
        ctx.Fail("one of this judge's scalableObjects");
      }
      // NONE is no scaling, so it could not answer anything.
      if (a.answers[i].Value() == ScaleType::NONE) {
        sw::ReadContext::Scope value(ctx, "Value");
        ctx.Fail("\"UP\" or \"DOWN\"");
      }
    }
  });
}
