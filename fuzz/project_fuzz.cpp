// Any bytes as the text of a project file, through the reader pq207-host uses. A text is either
// taken (then it is JSON, and holds no zero byte) or refused with a cli::UsageError of one line
// that shows no control character raw; nothing else may escape the reader.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/project.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    cli::readProject("fuzz.json", text);
    fuzz::require(nlohmann::json::accept(text), "a project that is not JSON was taken");
    fuzz::require(text.find('\0') == std::string::npos, "a project with a zero byte was taken");
  } catch (const cli::UsageError& error) {
    const std::string_view message = error.what();
    for (const char c : message) {
      const auto byte = static_cast<unsigned char>(c);
      fuzz::require(byte >= 0x20 && byte != 0x7F, "a refusal shows a control character raw");
    }
  }
  return 0;
}
