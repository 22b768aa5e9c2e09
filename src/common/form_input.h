#pragma once

// What every presenter does with its boxes: reads them as numbers, refuses
// what cannot be read as the user meant it, and tells refusals.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/refusal.h"
#include "common/user.h"

namespace maravel {

class Form;

// A box's text as the models read it: the user's decimal comma as a point.
std::string BoxText(const Form& form, std::string_view box);
// A box read as a number: the longest numeric prefix (0 when there is none).
double ReadBox(const Form& form, std::string_view box);

// A decimal comma where decimals are written with a point (the box keeps its
// text and takes the focus), a number too large to be finite (the box is
// emptied, as an out-of-range value is): over the boxes given, or over every
// box the user can type into now.
[[nodiscard]] Refusals CheckTypedNumbers(const Form& form,
                                         std::initializer_list<std::string_view> boxes);
[[nodiscard]] Refusals CheckTypedNumbers(const Form& form);

// Tells each refusal in turn with `title`: its message, then its boxes
// emptied and the first of them focused where the refusal asks for that;
// `then` runs after the last. True when there was any (and `then` is not run
// when there was none).
bool TellRefusals(Form& form, User& user, const Refusals& refusals,
                  std::string_view title = kProgramTitle, std::function<void()> then = {});
// What every command that reads the boxes does first: tells the refusals of
// CheckTypedNumbers(form). True when there were any.
bool RefuseTypedNumbers(Form& form, User& user, std::string_view title = kProgramTitle);

// An empty box reads as 0; windows that show the 0 they read call this.
void ShowZeroWhenEmpty(Form& form, std::initializer_list<std::string_view> boxes);

}  // namespace maravel
