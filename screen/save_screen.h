#pragma once
// SAVESCREEN(file[,left[,top[,right,bottom]]]): a screen rectangle printed a quarter turn
// rotated, one screen column per dot row, in black and white, then saved as a bitmap file.

#include <cstdint>

#include "device/device_record.h"
#include "device/text_type.h"

namespace pq207 {

// What runSaveScreen returns, by the codes the command has. Only Saved counts as success with the
// host.
enum class SaveScreenResult : std::int32_t {
  // A printer without a buffer was not ready before a column: the columns after it are not
  // sent and no file is written.
  PrinterNotReady = 0,
  Saved = 1,             // every column printed and the image saved
  FileNotCreated = 12,   // every column printed; the file could not be created
  FileWriteFailed = 13,  // every column printed; writing or closing the file failed
  // The rectangle is empty once cut to the screen (or there is no screen), or no image could
  // be made of it: nothing is printed or saved.
  NothingCaptured = 14,
  // A port write failed: the columns after it are not sent; the file is still written, and
  // this result stands whatever became of it.
  PortWriteFailed = 15,
};

// `arguments` is the text between the parentheses, as written.
SaveScreenResult runSaveScreen(DeviceRecord& record, const CString& arguments);

}  // namespace pq207
