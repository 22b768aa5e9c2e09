// The Wahlund window's behaviour without any face: the labels it fills and
// the inputs it refuses.

#include "flow/wahlund_presenter.h"

#include <gtest/gtest.h>

#include "support/recording_face.h"

namespace maravel {
namespace {

using Wahlund = PresenterHarness<WahlundPresenter>;

TEST(WahlundPresenterTest, OkFillsEveryLabelInTheUsersDecimals) {
  Wahlund w;
  w.form.decimal = ',';
  w.Type("txt_f", "0,5");
  w.Click("cmd_ok");
  EXPECT_TRUE(w.user.messages.empty());
  const std::pair<const char*, const char*> labels[] = {
      {"lbl_avgp", "0,700"}, {"lbl_varp", "0,020"}, {"lbl_a1", "0,8550"}, {"lbl_b1", "0,0900"},
      {"lbl_c5", "0,3750"},  {"lbl_e2", "0,4200"},  {"lbl_o2", "0,1900"}, {"lbl_fst", "0,095"},
      {"lbl_fit", "0,548"},  {"lbl_fis", "0,500"},
  };
  for (const auto& [name, text] : labels) EXPECT_EQ(w.form.Text(name), text) << name;
}

TEST(WahlundPresenterTest, FirstRefusedInputIsToldAndTheLabelsStay) {
  Wahlund w;
  w.Click("cmd_ok");
  w.Type("txt_p3", "1.2");
  w.Type("txt_f", "-1");
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.Texts(),
            std::vector<std::string>{"Population 3 p value is invalid. Please restart."});
  EXPECT_EQ(w.user.messages[0].tone, Tone::kPlain);
  EXPECT_EQ(w.form.Text("txt_p3"), "1.2");
  EXPECT_EQ(w.form.focus, "txt_p3");
  EXPECT_EQ(w.form.Text("lbl_a1"), "0.8100");

  // A decimal comma where the user writes a point is refused before any check.
  w.user.messages.clear();
  w.Type("txt_p3", "0,7");
  w.Click("cmd_ok");
  ASSERT_EQ(w.user.messages.size(), 1u);
  EXPECT_EQ(w.user.messages[0].tone, Tone::kWarning);
  EXPECT_EQ(w.form.Text("txt_p3"), "0,7");
  EXPECT_EQ(w.form.Text("lbl_fst"), "0.095");
}

}  // namespace
}  // namespace maravel
