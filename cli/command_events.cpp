#include "cli/command_events.h"

#include "cli/project.h"
#include "host/utf8_text.h"

namespace cli {

void CommandEvents::see(const platform::PlatformEvent& event) {
  switch (event.kind) {
    case platform::EventKind::Sleep:
      break;
    case platform::EventKind::ModemQuery:
      if (wait_.queries++ == 0) wait_.firstMs = event.timeMs;
      wait_.lastMs = event.timeMs;
      wait_.lastWord = event.status;
      wait_.lastOk = event.ok;
      break;
    case platform::EventKind::Write:
      ++writes_;
      wait_ = {};
      if (!event.ok && !failedWrite_)
        failedWrite_ = FailedWrite{event.size, std::string(event.error)};
      break;
    case platform::EventKind::File:
      ++fileSteps_;
      if (event.ok && event.fileOp == platform::FileOp::Create && !createdFile_)
        createdFile_ = host::utf16ToUtf8(event.path);
      if (!event.ok && !failedFileStep_) {
        failedFileStep_ =
            FailedFileStep{event.fileOp, host::utf16ToUtf8(event.path), std::string(event.error)};
      }
      break;
  }
}

}  // namespace cli
