#include "cli/file_reason.h"

#include <cerrno>
#include <system_error>

namespace cli {
namespace {

// The C library's error of the failed call; an I/O error when it left none.
std::string errnoReason(int error) { return std::generic_category().message(error ? error : EIO); }

}  // namespace

std::string readFailure(const std::filesystem::path& file) {
  const int error = errno;
  std::error_code status;
  if (std::filesystem::is_directory(file, status)) return "it is a folder";
  if (!std::filesystem::exists(file, status)) {
    return status ? status.message()
                  : std::make_error_code(std::errc::no_such_file_or_directory).message();
  }
  return errnoReason(error);
}

std::string writeFailure() { return errnoReason(errno); }

}  // namespace cli
