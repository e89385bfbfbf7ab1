// A first look at both driver builds through the host library: identity, help, the property
// grid and the status channel after a command. Writes the same report to OUT/report.txt.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "host/host_device.h"
#include "host/host_text.h"
#include "platform/code_page.h"

namespace {

template <class Ch>
std::string utf8(const platform::CStringT<Ch>& text) {
  const std::u16string wide = host::fromDriverText<Ch>(text.view());
  std::string out;
  for (char16_t c : wide) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

template <class Ch>
void report(const std::string& path, std::ostream& out) {
  host::DriverLibrary<Ch> driver(path);
  out << "driver " << path << "\n";
  platform::CStringT<Ch> category, file;
  std::int32_t flag1 = 0, flag2 = 0;
  const auto info = driver.svr().getDevInfo(&category, &flag1, &flag2, 0, &file);
  out << "  SvrGetDevInfo -> " << info << "  category \"" << utf8(category) << "\"  file \""
      << utf8(file) << "\"\n";
  platform::CStringT<Ch> name;
  std::int32_t topic = 0;
  driver.svr().doHelp(&name, &topic);
  out << "  SvrDoHelp -> \"" << utf8(name) << "\" topic " << topic << "\n";
  host::HostDevice<Ch> device(driver);
  const auto grid = device.getProperties();
  for (int i = 0; i < grid.names.GetSize(); ++i) {
    out << "  " << utf8(grid.names[i]) << " = " << utf8(grid.values[i])
        << (grid.flags[i] ? "  (choice)" : "") << "\n";
  }
  const double channel = device.command(host::toDriverText<Ch>(u"NOSUCH(1)"));
  out << "  NOSUCH(1) -> channel " << channel << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string folder = host::hostLibraryFolder();
    std::ostringstream text;
    report<char>(folder + "/libpq207.so", text);
    report<char16_t>(folder + "/libpq207e.so", text);
    std::cout << text.str();
    if (argc > 1) {
      std::ofstream(std::string(argv[1]) + "/report.txt") << text.str();
      std::cout << "report written to " << argv[1] << "/report.txt\n";
    }
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "pq207-demo: " << e.what() << "\n";
    return 2;
  }
}
