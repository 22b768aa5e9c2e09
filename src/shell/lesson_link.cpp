/*
 * Parses a lesson link of the form scheme:target?name=value&... into a target, an optional seed
 * and a list of box values. A refused link yields a message saying why instead. Parsing stops at
 * the first problem, so each link yields at most one message. The scheme is matched
 * case-insensitively and any fragment is dropped. Names and values are percent-decoded before they
 * are checked.
 */
#include "shell/lesson_link.h"

#include <algorithm>

#include "common/numeric_input.h"
#include "shell/seed.h"

namespace maravel {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Window, menu item and box names are the program's object names.
bool IsName(std::string_view text) {
  // Only letters, digits and underscores are allowed, and the empty text is no name.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  });
}

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A "+" stays a plus: it is a sign or an exponent's sign here, never a blank.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out += text[i];
      continue;
    }
    // A percent needs two characters after it. With "a%4", i is 1 and 1 + 2 >= 3, so the text is
    // refused rather than read past its end.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "%41", high is 4 and low is 1, which gives byte 65.
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

// The whole text is one number written with a point: a sign, digits with at
// most one point among or around them, and an exponent. A box would read only
// the number at its start and drop the rest without a word, which a link must
// not rely on.
bool IsWholeNumber(std::string_view text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    // An exponent with no digits, as in "1e" or "1e+", fails.
    if (i == exponent) return false;
  }
  // Anything left over, such as the x in "1.5x", fails the whole text.
  return i == text.size();
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted += '"';
  return quoted;
}

LessonLinkReading Refused(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

LessonLinkReading ReadLessonLink(std::string_view link) {
  const std::size_t colon = link.find(':');
  // Without a colon the scheme stays empty, and the link is refused just below.
  std::string scheme(link.substr(0, colon == std::string_view::npos ? 0 : colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  if (colon == std::string_view::npos || scheme != kLessonScheme) {
    return Refused("The link " + Quoted(link) + " does not lead to a Maravel window.");
  }
  std::string_view rest = link.substr(colon + 1);
  // A fragment means nothing to a window.
  rest = rest.substr(0, rest.find('#'));
  const std::size_t question = rest.find('?');
  const std::optional<std::string> target = PercentDecoded(rest.substr(0, question));
  if (!target) return Refused("The link " + Quoted(link) + " is not written correctly.");
  if (target->empty()) return Refused("The link " + Quoted(link) + " names no window.");
  if (!IsName(*target)) {
    return Refused("Maravel has no window or menu item named " + Quoted(*target) + ".");
  }

  LessonLink out;
  out.target = *target;
  // Without a question mark there is no query. An empty part, as between the two ampersands in
  // "a=1&&b=2", is skipped.
  std::string_view query = question == std::string_view::npos ? "" : rest.substr(question + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view part = query.substr(0, amp);
    query = amp == std::string_view::npos ? "" : query.substr(amp + 1);
    if (part.empty()) continue;
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
      return Refused("The link gives no value for " + Quoted(part) + " (write " +
                     std::string(part) + "=value).");
    }
    const std::optional<std::string> name = PercentDecoded(part.substr(0, equals));
    const std::optional<std::string> value = PercentDecoded(part.substr(equals + 1));
    if (!name || !value) {
      return Refused("The link's part " + Quoted(part) + " is not written correctly.");
    }
    if (name->empty()) return Refused("The link gives " + Quoted(*value) + " to no box.");
    // seed is not a box. Its value must read as a fixed seed, and a second seed is refused even
    // when it is valid.
    if (*name == "seed") {
      const SeedReading seed = ReadSeed(*value);
      if (out.seed || seed.answer != SeedAnswer::kFixed) {
        return Refused("The link's seed must be one whole number from 0 to " +
                       std::to_string(kMaxSeed) + ".");
      }
      out.seed = seed.seed;
      continue;
    }
    if (!IsName(*name)) {
      return Refused("No window has a box named " + Quoted(*name) + ".");
    }
    // Each box may be named only once. The search is linear over the boxes kept so far.
    for (const auto& [seen, unused] : out.boxes) {
      if (seen == *name) return Refused("The link names the box " + Quoted(*name) + " twice.");
    }
    // An empty value skips the shape check, so whether it is accepted rests on CheckTypedNumber
    // alone.
    if (!value->empty() && !IsWholeNumber(*value)) {
      return Refused("The link gives the box " + Quoted(*name) + " the value " + Quoted(*value) +
                     ", which is not a number written with a point (such as 0.25).");
    }
    // The same check every box's number gets before a window reads it.
    if (CheckTypedNumber(*value, '.') != NumberFault::kNone) {
      return Refused("The link gives the box " + Quoted(*name) + " the value " + Quoted(*value) +
                     ", which is too large.");
    }
    // Boxes keep the order in which the link gives them.
    out.boxes.emplace_back(*name, *value);
  }
  // An empty message marks a link that was read in full.
  return {std::move(out), {}};
}

}  // namespace maravel
