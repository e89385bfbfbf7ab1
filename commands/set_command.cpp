#include "commands/set_command.h"

#include <cmath>
#include <string_view>

#include "commands/argument_list.h"
#include "commands/control_names.h"
#include "device/text_convert.h"
#include "link/paced_write.h"
#include "link/text_bytes.h"

namespace pq207 {
namespace {

void replaceControlNames(CString& control) {
  for (const ControlName& row : controlNames) {
    const TChar code = static_cast<TChar>(row.code);
    control.Replace(asciiText(row.name).view(), TextView(&code, 1));
  }
}

// The low eight bits of the number truncated toward zero (0 for what no integer holds).
std::uint8_t byteValue(float number) {
  const double truncated = std::trunc(static_cast<double>(number));
  if (!(std::fabs(truncated) < 9.2e18)) return 0;
  return static_cast<std::uint8_t>(
      static_cast<std::uint64_t>(static_cast<std::int64_t>(truncated)));
}

}  // namespace

bool runSetCommand(DeviceRecord& record, const CString& arguments) {
  CStringArray items, texts;
  NumberList numbers;
  evalArgumentList(arguments, asciiText(","), items, numbers, texts);

  CString control = texts[0];
  if (control.IsEmpty()) return false;  // no text object, or an empty one
  replaceControlNames(control);
  control.Remove(TChar(' '));

  ByteBuffer bytes;
  textToBytes(control.view(), bytes);
  const int count = items.GetSize();
  // A two-byte sequence ending in "k" with nothing after it takes its argument as 00.
  if (bytes.GetSize() == 2 && bytes[1] == 0x6B && count == 1) bytes.Add(0x00);
  for (int i = 1; i < count; ++i) bytes.Add(byteValue(numbers[i]));

  return writePaced(record, bytes) == PacedWrite::Written;
}

}  // namespace pq207
