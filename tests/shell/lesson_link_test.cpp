/*
 * Tests ReadLessonLink, which turns a lesson link into a target window or menu name, the ordered
 * box values to fill and an optional seed, or else a refusal message. It reads links that succeed
 * with no refusal text, and links it rejects with the exact sentence that explains why.
 */
#include "shell/lesson_link.h"

#include <gtest/gtest.h>

namespace maravel {
namespace {

using Boxes = std::vector<std::pair<std::string, std::string>>;

// The scheme is read without regard to case, and percent escapes are decoded in names and values
// alike. Empty parts between "&&" are skipped, and a "#" fragment is dropped, so txt_gen= ends
// empty. Values keep their text as written, such as ".95" or "+5.". seed is taken out of the
// boxes, and the largest accepted seed is 9223372036854775807.
TEST(LessonLinkTest, ReadsTheTargetTheBoxesInOrderAndTheSeed) {
  const struct {
    const char* link;
    const char* target;
    Boxes boxes;
    std::optional<std::uint64_t> seed;
  } cases[] = {
      {"maravel:frm_drift?txt_population=10&txt_size=20",
       "frm_drift",
       {{"txt_population", "10"}, {"txt_size", "20"}},
       std::nullopt},
      {"maravel:frm_parabola", "frm_parabola", {}, std::nullopt},
      {"MARAVEL:mnu_drift_soft?txt_w3=0.9&seed=42&txt_w2=.95",
       "mnu_drift_soft",
       {{"txt_w3", "0.9"}, {"txt_w2", ".95"}},
       42},
      // Percent-encoding, signs, exponents, an emptied box, stray ampersands
      // and a fragment.
      {"maravel:frm_%66stat?txt%5Ff=%2D0.1&&txt_m=1e-2&txt_n=+5.&txt_gen=#top",
       "frm_fstat",
       {{"txt_f", "-0.1"}, {"txt_m", "1e-2"}, {"txt_n", "+5."}, {"txt_gen", ""}},
       std::nullopt},
      {"maravel:frm_drift?seed=9223372036854775807", "frm_drift", {}, 9223372036854775807ULL},
  };
  // Each reading must carry a link, list the boxes in link order and give an empty refusal.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const LessonLinkReading reading = ReadLessonLink(c.link);
    // On failure the refusal is printed to show why the link was rejected.
    ASSERT_TRUE(reading.link.has_value()) << reading.refusal;
    EXPECT_EQ(reading.refusal, "");
    EXPECT_EQ(reading.link->target, c.target);
    EXPECT_EQ(reading.link->boxes, c.boxes);
    EXPECT_EQ(reading.link->seed, c.seed);
  }
}

// A refusal covers the wrong scheme, a missing or malformed target, a broken escape, a part
// without "=" or without a name, and an unknown or repeated box. It also covers a value that is
// not a point-decimal number or overflows, and any seed that is not exactly one whole number from
// 0 to 9223372036854775807, including an empty or repeated seed.
TEST(LessonLinkTest, RefusesWhatItCannotFollowAndSaysWhy) {
  const struct {
    const char* link;
    const char* refusal;
  } cases[] = {
      {"http://example.org/frm_drift",
       "The link \"http://example.org/frm_drift\" does not lead to a Maravel window."},
      {"frm_drift.html", "The link \"frm_drift.html\" does not lead to a Maravel window."},
      {"maravel:?txt_n=1", "The link \"maravel:?txt_n=1\" names no window."},
      {"maravel:frm drift", "Maravel has no window or menu item named \"frm drift\"."},
      {"maravel:frm_%6", "The link \"maravel:frm_%6\" is not written correctly."},
      {"maravel:frm_drift?txt_size",
       "The link gives no value for \"txt_size\" (write txt_size=value)."},
      {"maravel:frm_drift?=5", "The link gives \"5\" to no box."},
      {"maravel:frm_drift?txt_size=1%G0",
       "The link's part \"txt_size=1%G0\" is not written correctly."},
      {"maravel:frm_drift?txt<b>=1", "No window has a box named \"txt<b>\"."},
      {"maravel:frm_drift?txt_size=10&txt_size=20", "The link names the box \"txt_size\" twice."},
      {"maravel:frm_drift?txt_frequency=0,5",
       "The link gives the box \"txt_frequency\" the value \"0,5\", which is not a number written "
       "with a point (such as 0.25)."},
      {"maravel:frm_drift?txt_size=20abc",
       "The link gives the box \"txt_size\" the value \"20abc\", which is not a number written "
       "with a point (such as 0.25)."},
      {"maravel:frm_drift?txt_size=1e",
       "The link gives the box \"txt_size\" the value \"1e\", which is not a number written "
       "with a point (such as 0.25)."},
      {"maravel:frm_drift?txt_size=.",
       "The link gives the box \"txt_size\" the value \".\", which is not a number written "
       "with a point (such as 0.25)."},
      {"maravel:frm_drift?txt_size=%20",
       "The link gives the box \"txt_size\" the value \" \", which is not a number written "
       "with a point (such as 0.25)."},
      {"maravel:frm_drift?txt_size=1e309",
       "The link gives the box \"txt_size\" the value \"1e309\", which is too large."},
      {"maravel:frm_drift?seed=-1",
       "The link's seed must be one whole number from 0 to 9223372036854775807."},
      {"maravel:frm_drift?seed=",
       "The link's seed must be one whole number from 0 to 9223372036854775807."},
      {"maravel:frm_drift?seed=9223372036854775808",
       "The link's seed must be one whole number from 0 to 9223372036854775807."},
      {"maravel:frm_drift?seed=1&seed=1",
       "The link's seed must be one whole number from 0 to 9223372036854775807."},
  };
  // A refused link must carry no link at all, only the message.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const LessonLinkReading reading = ReadLessonLink(c.link);
    EXPECT_FALSE(reading.link.has_value());
    EXPECT_EQ(reading.refusal, c.refusal);
  }
}

}  // namespace
}  // namespace maravel
