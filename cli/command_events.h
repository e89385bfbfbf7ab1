#pragma once
// What the platform did during one command, as far as a reason for its outcome needs it: the
// ready wait since the last port write, the first failed port write, the first failed file
// operation and the first file created. It keeps a few numbers, however long the command runs.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/events.h"

namespace cli {

// The modem-status queries since the last port write (or the command's start).
struct ModemWait {
  std::uint64_t queries = 0;
  std::uint64_t firstMs = 0;
  std::uint64_t lastMs = 0;
  std::uint32_t lastWord = 0;
  bool lastOk = true;
};

struct FailedWrite {
  std::size_t size;
  std::string error;
};

struct FailedFileStep {
  platform::FileOp op;
  std::string path;  // UTF-8
  std::string error;
};

class CommandEvents {
 public:
  void see(const platform::PlatformEvent& event);
  void reset() { *this = {}; }

  const ModemWait& wait() const { return wait_; }
  std::uint64_t writes() const { return writes_; }
  const std::optional<FailedWrite>& failedWrite() const { return failedWrite_; }
  std::uint64_t fileSteps() const { return fileSteps_; }
  const std::optional<FailedFileStep>& failedFileStep() const { return failedFileStep_; }
  // The path of the first file created, as the driver named it (UTF-8).
  const std::optional<std::string>& createdFile() const { return createdFile_; }

 private:
  ModemWait wait_;
  std::uint64_t writes_ = 0;
  std::optional<FailedWrite> failedWrite_;
  std::uint64_t fileSteps_ = 0;
  std::optional<FailedFileStep> failedFileStep_;
  std::optional<std::string> createdFile_;
};

}  // namespace cli
