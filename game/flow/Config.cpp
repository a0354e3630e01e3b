/*
 * Binds the tuning's data field by name and refuses a negative chase speed while the data is read.
 */
#include "game/flow/Config.h"

#include "platform/reflect/TypeBuilder.h"

SW_DEFINE_STRUCT(Config, "Config")

void Config::Describe(sw::TypeBuilder<Config>& t) {
  t.Field("enemySpeed", &Config::enemySpeed);
  t.Check(+[](const Config& c, sw::ReadContext& ctx) {
    // Written as a negated comparison so that NaN fails too.
    if (!(c.enemySpeed >= 0.0f)) {
      sw::ReadContext::Scope at(ctx, "enemySpeed");
      ctx.Fail("a speed of 0 or more");
    }
  });
}
