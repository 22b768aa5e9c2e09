/*
 * Connects the presenters' boxes to the number rules: box text is read with the user's decimal
 * comma turned into a point, each box whose text is refused yields one Refusal, and a list of
 * refusals is told one dialog at a time. TellFrom chains each message to the next through the
 * callback of User::Tell. A refusal's boxes are therefore emptied or focused only after its
 * message is dismissed, and `then` runs after the last one.
 */
#include "common/form_input.h"

#include <memory>
#include <utility>
#include <vector>

#include "common/form.h"
#include "common/numeric_input.h"

namespace maravel {

std::string BoxText(const Form& form, std::string_view box) {
  return WithDecimalPoint(form.Text(box), form.Decimal());
}

double ReadBox(const Form& form, std::string_view box) { return ReadNumber(BoxText(form, box)); }

namespace {

template <class Boxes>
Refusals TypedNumberRefusals(const Form& form, const Boxes& boxes) {
  Refusals refusals;
  const char decimal = form.Decimal();
  for (const auto& box : boxes) {
    const std::string name(box);
    switch (CheckTypedNumber(form.Text(name), decimal)) {
      case NumberFault::kNone:
        continue;
      case NumberFault::kDecimalComma:
        // Only the first refusal of the batch focuses its box. A decimal comma leaves the text for
        // the user to correct; a number that is not finite empties the box.
        refusals.push_back({{name},
                            DecimalCommaMessage(form.Label(name)),
                            Tone::kWarning,
                            false,
                            refusals.empty()});
        break;
      case NumberFault::kNotFinite:
        refusals.push_back(
            {{name}, NotFiniteMessage(form.Label(name)), Tone::kWarning, true, refusals.empty()});
        break;
    }
  }
  return refusals;
}

// The refusals are shared rather than referenced, so the list still lives when a callback runs
// after the caller's own list is gone.
void TellFrom(Form& form, User& user, std::shared_ptr<const Refusals> refusals, std::size_t next,
              std::string title, std::function<void()> then) {
  if (next == refusals->size()) {
    if (then) then();
    return;
  }
  const Refusal& refusal = (*refusals)[next];
  // form and user are captured by reference, so both must outlive every dialog of the chain.
  user.Tell(refusal.message, refusal.tone, title,
            [&form, &user, refusals, next, title, then = std::move(then)]() mutable {
              const Refusal& told = (*refusals)[next];
              // Box by box, the first focused once it is emptied.
              for (const std::string& box : told.boxes) {
                if (told.empty_boxes) form.SetText(box, "");
                if (told.focus && box == told.boxes.front()) form.Focus(box);
              }
              TellFrom(form, user, std::move(refusals), next + 1, std::move(title),
                       std::move(then));
            });
}

}  // namespace

Refusals CheckTypedNumbers(const Form& form, std::initializer_list<std::string_view> boxes) {
  return TypedNumberRefusals(form, boxes);
}

Refusals CheckTypedNumbers(const Form& form) {
  return TypedNumberRefusals(form, form.TypedBoxes());
}

bool TellRefusals(Form& form, User& user, const Refusals& refusals, std::string_view title,
                  std::function<void()> then) {
  if (refusals.empty()) return false;
  // Copying into a shared list leaves the caller free to change or drop its refusals once this
  // returns.
  TellFrom(form, user, std::make_shared<const Refusals>(refusals), 0, std::string(title),
           std::move(then));
  return true;
}

bool RefuseTypedNumbers(Form& form, User& user, std::string_view title) {
  return TellRefusals(form, user, CheckTypedNumbers(form), title);
}

void ShowZeroWhenEmpty(Form& form, std::initializer_list<std::string_view> boxes) {
  for (std::string_view box : boxes) {
    if (form.Text(box).empty()) form.SetText(box, "0");
  }
}

}  // namespace maravel
