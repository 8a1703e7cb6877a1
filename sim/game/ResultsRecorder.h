#pragma once
// Keeps the run's account of finished deals: appends each one to the results file
// (when one was given) and tells when the run has played the games it was asked for.

#include <string>

#include "sim/game/Options.h"
#include "sim/game/Results.h"

namespace sim {

class ResultsRecorder {
 public:
  explicit ResultsRecorder(const Options& options)
      : path_(options.results), games_(options.games) {}

  // Counts the deal and appends its line; false with a reason when the file could
  // not be written (the deal still counts).
  bool record(const GameRecord& r, std::string* error = nullptr) {
    ++finished_;
    if (path_.empty() || appendResult(path_, r, error)) return true;
    failed_ = true;
    return false;
  }
  // True once --games N deals have finished (never without a limit).
  bool done() const { return games_ > 0 && finished_ >= games_; }
  int finished() const { return finished_; }
  // Whether any deal could not be written: the run then ends with a failure, since
  // whoever reads the file would miss games that were played.
  bool failed() const { return failed_; }

 private:
  std::string path_;
  int games_ = 0;
  int finished_ = 0;
  bool failed_ = false;
};

}  // namespace sim
