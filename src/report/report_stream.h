#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "report/report_writer.h"

namespace maravel {

// A report produced a piece at a time (the header, a population, a block of
// lines), so that a large one is written to disk without being held whole,
// and its writing can show progress and be stopped between pieces.
class ReportStream {
 public:
  virtual ~ReportStream() = default;

  virtual bool AtEnd() const = 0;
  // The next piece; called only while not AtEnd().
  virtual std::string NextPiece() = 0;
  // Pieces handed out so far, and in all.
  virtual std::int64_t PiecesDone() const = 0;
  virtual std::int64_t PieceCount() const = 0;
};

// The usual shape of a report: a header, then numbered parts, each written
// by a callable into one ReportWriter, which keeps its column from piece to piece.
class ReportParts : public ReportStream {
 public:
  using Header = std::function<void(ReportWriter&)>;
  using Part = std::function<void(ReportWriter&, std::int64_t part)>;

  ReportParts(char decimal, Header header, std::int64_t parts, Part part);

  bool AtEnd() const override { return m_done > m_parts; }
  std::string NextPiece() override;
  std::int64_t PiecesDone() const override { return m_done; }
  std::int64_t PieceCount() const override { return m_parts + 1; }

 private:
  ReportWriter m_out;
  Header m_header;
  std::int64_t m_parts;
  Part m_part;
  std::int64_t m_done = 0;
};

// The whole report as one string.
std::string WholeReport(ReportStream& stream);

}  // namespace maravel
