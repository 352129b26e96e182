#include "CheckGedcom.h"

#include "AnonymiseStream.h"
#include "CheckFilter.h"
#include "FileStreams.h"
#include "InOutError.h"
#include "RunAnonymisation.h"

namespace {

// The copy the check does not write.
struct TNoOutput {
  void Write(std::string_view) {}
};

// Lines are counted and shown by the findings, not here.
class TNoProgress final : public IRunProgress {
 public:
  void ShowDefaults() override {}
  void ShowLinesRead(std::uint64_t) override {}
  void ShowLinesWritten(std::uint64_t) override {}
  void ShowElapsed(std::uint32_t) override {}
};

// Counts each kind on the way to the caller's findings.
struct TCountingFindings final : ICheckFindings {
  explicit TCountingFindings(ICheckFindings& to) : next(to) {}
  void Found(std::uint64_t line, TFindingKind kind, std::string_view record, std::string_view text) override {
    ++counts[static_cast<std::size_t>(kind)];
    next.Found(line, kind, record, text);
  }
  bool WantsText() const override { return next.WantsText(); }
  ICheckFindings& next;
  std::array<std::uint64_t, kFindingKinds> counts{};
};

}  // namespace

// The check reads a file as the thorough run does, UTF-16 after blank lines
// too.
template <>
inline constexpr TUtf16Clue kUtf16ClueOf<TCheckFilter> = TUtf16Clue::FirstLevel;

std::array<std::uint64_t, kFindingKinds> CheckStream(IRereadableSource& input, ICheckFindings& findings, int runYear) {
  TThoroughLineFilter thorough;
  ReadFirst(input, thorough, runYear);
  TCountingFindings counting(findings);
  TNoOutput output;
  TNoProgress progress;
  AnonymiseStream(input, output, progress, TCheckFilter(std::move(thorough), counting));
  return counting.counts;
}

TCheckResult CheckGedcom(const std::string& inputName, ICheckFindings& findings, const TRunOptions& options) {
  const bool standardInput = options.dashIsStandardStream && inputName == "-";
  if (!standardInput && !IsInput(inputName, options)) return {.end = TRunEnd::Refused};
  try {
    TInputFile file = standardInput ? TInputFile(TStandardStream(), TReadings::Twice)
                                    : TInputFile(inputName, TReadings::Twice);
    const std::array<std::uint64_t, kFindingKinds> counts = CheckStream(file, findings, options.year);
    file.Close();
    return {.end = TRunEnd::Done, .errorNumber = 0, .counts = counts};
  } catch (const EInOutError& error) {
    return {.end = TRunEnd::Failed, .errorNumber = error.ErrorCode()};
  }
}
