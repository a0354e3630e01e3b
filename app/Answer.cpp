#include "app/Answer.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

const AnswerResult::Outcome kOutcomes[] = {AnswerResult::Outcome::Won, AnswerResult::Outcome::Lost,
                                           AnswerResult::Outcome::Open, AnswerResult::Outcome::Stuck};

sw::Json Seconds(const std::optional<double>& s) { return s ? sw::Json(std::round(*s * 1000.0) / 1000.0) : sw::Json(); }

std::optional<double> ReadSeconds(const sw::Json& j) {
  return j.is_null() ? std::nullopt : std::optional<double>(j.get<double>());
}

}  // namespace

const char* ToText(AnswerResult::Outcome outcome) {
  switch (outcome) {
    case AnswerResult::Outcome::Won:
      return "won";
    case AnswerResult::Outcome::Lost:
      return "lost";
    case AnswerResult::Outcome::Open:
      return "open";
    case AnswerResult::Outcome::Stuck:
      return "stuck";
  }
  return "?";
}

const char* PressVerb(ScaleType type) { return type == ScaleType::UP ? "grow" : "shrink"; }

std::string SecondsText(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

sw::Json ToJson(const Press& press) { return {{"object", press.object}, {"press", PressVerb(press.type)}}; }

std::string Answer::Text() const {
  if (presses.empty()) return "no press";
  std::string text;
  for (const Press& p : presses) {
    if (!text.empty()) text += ", ";
    text += p.object + " " + PressVerb(p.type);
  }
  return text;
}

std::string AnswerResult::Consequences() const {
  std::string text;
  auto add = [&](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
  for (const std::string& enemy : enemiesKilled) add(enemy + " killed");
  if (playerBeaten) add("player beaten");
  if (PlayerFell()) {
    char fell[64];
    std::snprintf(fell, sizeof fell, "player fell %.0f m", playerDrop);
    add(fell);
  }
  if (notPlayed) add(notPlayedAsEnded ? "ended before " + *notPlayed : *notPlayed + " out of reach");
  return text;
}

sw::Json AnswerResult::ToJson() const {
  return {{"outcome", ToText(outcome)},
          {"played", played},
          {"scaled", scaled},
          {"notPlayed", notPlayed ? sw::Json(*notPlayed) : sw::Json()},
          {"notPlayedAsEnded", notPlayedAsEnded},
          {"ended", ended},
          {"endedAsWin", endedAsWin},
          {"verdictAfter", Seconds(verdictAfter)},
          {"verdictAfterScaling", Seconds(verdictAfterScaling)},
          {"enemiesKilled", enemiesKilled},
          {"playerBeaten", playerBeaten},
          {"playerFell", PlayerFell()},
          {"playerDrop", std::round(playerDrop * 100.0f) / 100.0f},
          {"stuckReason", stuckReason},
          {"problems", problems}};
}

AnswerResult AnswerResult::FromJson(const sw::Json& json) {
  try {
    AnswerResult r;
    const std::string outcome = json.at("outcome").get<std::string>();
    bool known = false;
    for (Outcome o : kOutcomes) {
      if (outcome == ToText(o)) {
        r.outcome = o;
        known = true;
      }
    }
    if (!known) throw std::runtime_error("an unknown outcome \"" + outcome + "\"");
    r.played = json.at("played").get<bool>();
    r.scaled = json.at("scaled").get<std::vector<std::string>>();
    if (!json.at("notPlayed").is_null()) r.notPlayed = json.at("notPlayed").get<std::string>();
    r.notPlayedAsEnded = json.at("notPlayedAsEnded").get<bool>();
    r.ended = json.at("ended").get<bool>();
    r.endedAsWin = json.at("endedAsWin").get<bool>();
    r.verdictAfter = ReadSeconds(json.at("verdictAfter"));
    r.verdictAfterScaling = ReadSeconds(json.at("verdictAfterScaling"));
    r.enemiesKilled = json.at("enemiesKilled").get<std::vector<std::string>>();
    r.playerBeaten = json.at("playerBeaten").get<bool>();
    r.playerDrop = json.at("playerDrop").get<float>();
    r.stuckReason = json.at("stuckReason").get<std::string>();
    r.problems = json.at("problems").get<std::vector<std::string>>();
    return r;
  } catch (const sw::Json::exception& e) {
    throw std::runtime_error(std::string("an answer's result that cannot be read: ") + e.what());
  }
}
