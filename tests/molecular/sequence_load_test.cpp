/*
 * Checks SequenceLoad, a job that pulls bytes from a ByteSource step by step, reads them as
 * sequences and, when asked, adds a summary of statistics. Load runs a job over an in-memory
 * stream to its end, and its results are compared with ReadSequences and the statistics functions
 * called directly. ScriptedSource replays a fixed list of answers so that silences, a late end and
 * a failure can be tested; once its list is used up it answers kNotYet forever. A refusal, an
 * unreadable source and an unaligned set under kIfAligned each leave the summary empty.
 */
#include "molecular/sequence_load.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace maravel {
namespace {

// Wraps the text in a stream source, so the load reads it as it would read a file.
std::unique_ptr<ByteSource> Text(const std::string& text) {
  return std::make_unique<StreamSource>(std::make_unique<std::istringstream>(text));
}

// Runs one load to its end under the name "x.fas" with a comma as decimal separator; steps, when
// given, receives the job's Progress count.
LoadedSequences Load(const std::string& text, SequenceFormat format, SummaryWhen when,
                     std::int64_t* steps = nullptr) {
  SequenceLoad job(Text(text), format, "x.fas", when, ',');
  RunToEnd(job);
  if (steps != nullptr) *steps = job.Progress();
  return std::move(job.Result());
}

// The summary of a loaded set is what the statistics give for it, computed a
// row of pairs at a time.
TEST(SequenceLoadTest, AnAlignedSetIsReadAndSummarised) {
  std::string text;
  // Each of the 30 sequences has 0 to 2 dashes and a tail of 0 to 4 A's over two lines, so lengths
  // differ and the set counts as aligned; s = 4 gives ">s4", "AC-GT" and "TAAAA", read as
  // "AC-GTTAAAA".
  for (int s = 0; s < 30; ++s) {
    text += ">s" + std::to_string(s) + "\nAC" + std::string(s % 3, '-') + "GT\nT" +
            std::string(s % 5, 'A') + "\n";
  }
  // With 30 sequences the pairs come in 29 rows: sequence 0 with 1 to 29, down to sequence 28 with
  // 29.
  std::int64_t steps = 0;
  const LoadedSequences loaded =
      Load(text, SequenceFormat::kFasta, SummaryWhen::kIfAligned, &steps);
  ASSERT_TRUE(loaded.read.refusals.empty());
  // The same text read directly is the reference that the loaded set and its summary must match.
  const ReadOutcome direct = ReadSequences(text, SequenceFormat::kFasta);
  const SequenceSet& set = direct.set;
  EXPECT_EQ(loaded.read.set.names, set.names);
  EXPECT_EQ(loaded.read.set.sequences, set.sequences);
  ASSERT_TRUE(loaded.summary);
  const Diversity diversity = PairwiseDiversity(set);
  EXPECT_EQ(loaded.summary->composition_text, BaseCompositionText(set, ','));
  EXPECT_EQ(loaded.summary->sites.segregating_sites, CountSites(set).segregating_sites);
  EXPECT_EQ(loaded.summary->sites.gap_sites, CountSites(set).gap_sites);
  EXPECT_EQ(loaded.summary->diversity.nucleotide_diversity, diversity.nucleotide_diversity);
  // 30 sequences give 30 * 29 / 2 = 435 pairs.
  EXPECT_EQ(loaded.summary->diversity.pairs.size(), 30u * 29 / 2);
  EXPECT_EQ(loaded.summary->pairwise_table, PairwiseTable(set, diversity, ','));
  // At least a step per row of pairs.
  EXPECT_GT(steps, 29);
}

TEST(SequenceLoadTest, AnUnalignedSetIsSummarisedOnlyWhenAsked) {
  // GDE headers start with "#" and these sequences hold no dash, so the set is not aligned and
  // kIfAligned skips the summary; kAlways computes it, and ACGT against ACGA gives one segregating
  // site.
  const std::string text = "#a\nACGT\n#b\nACGA\n";
  EXPECT_FALSE(Load(text, SequenceFormat::kGde, SummaryWhen::kIfAligned).summary);
  const LoadedSequences always = Load(text, SequenceFormat::kGde, SummaryWhen::kAlways);
  ASSERT_TRUE(always.summary);
  EXPECT_EQ(always.read.set.names, (std::vector<std::string>{">a", ">b"}));
  EXPECT_EQ(always.summary->sites.segregating_sites, 1);
}

TEST(SequenceLoadTest, ARefusedFileIsNotSummarised) {
  // Text without a header line is refused, so even kAlways gives no summary, and a refusal is not
  // counted as an unreadable file.
  const LoadedSequences refused = Load("ACGT-\n", SequenceFormat::kFasta, SummaryWhen::kAlways);
  ASSERT_EQ(refused.read.refusals.size(), 1u);
  EXPECT_EQ(refused.read.refusals[0].message,
            "No sequence was found in the file: each sequence must start with a line holding "
            "\">\".");
  EXPECT_FALSE(refused.summary);
  EXPECT_FALSE(refused.unreadable);
}

// A source that gives its pieces, its silences and its end as scripted.
class ScriptedSource : public ByteSource {
 public:
  // One scripted reply: a status and the bytes that go with it.
  struct Answer {
    Status status;
    std::string bytes;
  };
  explicit ScriptedSource(std::vector<Answer> answers) : m_answers(std::move(answers)) {}
  // Hands out the answers in order and sets bytes from each one; past the last answer it stays
  // silent with kNotYet and leaves bytes as they were.
  Status Next(std::string& bytes) override {
    if (m_next == m_answers.size()) return Status::kNotYet;
    bytes = m_answers[m_next].bytes;
    return m_answers[m_next++].status;
  }

 private:
  std::vector<Answer> m_answers;
  std::size_t m_next = 0;
};

using Status = ByteSource::Status;

// A load of a FASTA file that comes as scripted.
std::unique_ptr<SequenceLoad> ScriptedLoad(std::vector<ScriptedSource::Answer> answers) {
  // Uses FASTA, a point as decimal separator and kAlways, so any set that is read gets a summary.
  return std::make_unique<SequenceLoad>(std::make_unique<ScriptedSource>(std::move(answers)),
                                        SequenceFormat::kFasta, "x.fas", SummaryWhen::kAlways, '.');
}

// A step that gets nothing from its source reads nothing and returns, so
// that the run can be stopped; the load goes on with the next piece.
TEST(SequenceLoadTest, ASilentSourceIsAskedAgainAtTheNextStep) {
  // No kEnd comes, so ten steps use up the script and the load keeps waiting; the result holds
  // nothing until the load finishes.
  const auto waiting = ScriptedLoad({{Status::kNotYet, ""},
                                     {Status::kBytes, ">a\nAC-"},
                                     {Status::kNotYet, ""},
                                     {Status::kBytes, "T\n>b\nACGA\n"}});
  for (int step = 0; step < 10; ++step) waiting->Step();
  EXPECT_FALSE(waiting->Finished());
  EXPECT_TRUE(waiting->Result().read.set.names.empty());

  // "AC-" and "T" are joined across pieces, and the last line "ACGA" has no line end until kEnd
  // closes it; site 3 holds the only gap.
  const auto ended = ScriptedLoad({{Status::kNotYet, ""},
                                   {Status::kBytes, ">a\nAC-"},
                                   {Status::kBytes, "T\n>b\nACGA"},
                                   {Status::kEnd, ""}});
  RunToEnd(*ended);
  const LoadedSequences& loaded = ended->Result();
  ASSERT_TRUE(loaded.read.refusals.empty());
  EXPECT_EQ(loaded.read.set.sequences, (std::vector<std::string>{"AC-T", "ACGA"}));
  ASSERT_TRUE(loaded.summary);
  EXPECT_EQ(loaded.summary->sites.gap_sites, 1);
}

TEST(SequenceLoadTest, AFailingSourceLeavesTheFileUnread) {
  // A failure after good bytes marks the file unreadable; the sequence already read gives neither
  // refusals nor a summary.
  const auto failed = ScriptedLoad({{Status::kBytes, ">a\nAC-T\n"}, {Status::kFailed, ""}});
  RunToEnd(*failed);
  EXPECT_TRUE(failed->Result().unreadable);
  EXPECT_TRUE(failed->Result().read.refusals.empty());
  EXPECT_FALSE(failed->Result().summary);
}

}  // namespace
}  // namespace maravel
