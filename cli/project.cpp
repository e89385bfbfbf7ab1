#include "cli/project.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <thread>

#include "cli/file_reason.h"
#include "cli/json_document.h"
#include "cli/located_json.h"
#include "cli/project_keys.h"
#include "cli/shown_text.h"
#include "cli/system.h"
#include "cli/utf8_path.h"
#include "host/utf8_text.h"
#include "platform/dib_pixels.h"
#include "platform/files.h"
#include "platform/serial.h"
#include "platform/shared_library.h"

namespace cli {
namespace {

using nlohmann::json;

[[noreturn]] void projectError(const std::string& message) {
  throw UsageError(escapedForTerminal(message));
}

// A folder opens as a file on some systems and fails only when read, with the library's words.
std::ifstream openProject(const std::filesystem::path& file) {
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored))
    projectError("cannot read project " + utf8Text(file) + ": it is a folder");
  // A save on Windows keeps readers out for the moment of its rename: they wait, as it does.
  constexpr auto retryFor = std::chrono::seconds(2);
  const auto giveUp = std::chrono::steady_clock::now() + retryFor;
  for (;;) {
    std::ifstream in(file, std::ios::binary);
    if (in) return in;
    if (!platform::openRefusedForAMoment() || std::chrono::steady_clock::now() >= giveUp)
      projectError("cannot read project " + utf8Text(file) + ": " + readFailure(file));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace

std::string readProjectText(const std::filesystem::path& file) {
  std::ifstream in = openProject(file);
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) projectError("cannot read project " + utf8Text(file) + ": " + readFailure(file));
  return text.str();
}

namespace {

// Where a value of the document is in the project's text, which is read again only as far as
// that value, to say where a fault is: a project is read once, into its document, and a long
// text in it is not held twice.
using SourceText = std::function<std::string(const json& root, const json& value)>;

class Checker {
 public:
  Checker(std::string file, const json& root, SourceText source)
      : file_(std::move(file)), root_(root), source_(std::move(source)) {}

  // A fault of `value`, at its line and column.
  [[noreturn]] void fail(const std::string& where, const std::string& what,
                         const json& value) const {
    const std::string at = source_(root_, value);
    projectError(file_ + ": " + where + ": " + what + (at.empty() ? "" : " (" + at + ")"));
  }
  void onlyKeys(const json& object, const std::string& where,
                std::span<const std::string_view> keys) const {
    if (!object.is_object()) fail(where, "must be an object", object);
    for (const auto& [key, value] : object.items()) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end())
        fail(where, "unknown key \"" + key + "\"", value);
    }
  }
  std::int64_t integer(const json& v, const std::string& where, std::int64_t lo,
                       std::int64_t hi) const {
    // Past 64 bits the parser gives a double, and past 63 an unsigned value that would wrap.
    if (v.is_number_float()) {
      const double d = v.get<double>();
      const bool whole = std::nearbyint(d) == d;
      fail(where, whole && std::fabs(d) >= 0x1p63 ? "out of range" : "must be an integer", v);
    }
    if (!v.is_number_integer()) fail(where, "must be an integer", v);
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(hi))
      fail(where, "out of range", v);
    const auto n = v.get<std::int64_t>();
    if (n < lo || n > hi) fail(where, "out of range", v);
    return n;
  }
  std::string text(const json& v, const std::string& where) const {
    if (!v.is_string()) fail(where, "must be a text", v);
    return v.get<std::string>();
  }
  // The text moved out of the document: a long data object is not copied.
  std::string takeText(json& v, const std::string& where) const {
    if (!v.is_string()) fail(where, "must be a text", v);
    return std::move(v.get_ref<std::string&>());
  }

 private:
  std::string file_;
  const json& root_;
  SourceText source_;
};

std::vector<std::uint8_t> fromHex(const json& value, const Checker& check) {
  const std::string hex = check.text(value, "params");
  if (hex.size() % 2 != 0) check.fail("params", "hex text of odd length", value);
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned byte = 0;
    for (std::size_t k = 0; k < 2; ++k) {
      const char c = hex[i + k];
      const int d =
          std::isxdigit(static_cast<unsigned char>(c))
              ? (std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                             : (std::tolower(c) - 'a' + 10))
              : -1;
      if (d < 0) check.fail("params", "not a hex digit at " + std::to_string(i + k), value);
      byte = byte * 16 + static_cast<unsigned>(d);
    }
    bytes.push_back(static_cast<std::uint8_t>(byte));
  }
  return bytes;
}

std::filesystem::path besideProject(const std::filesystem::path& project, const std::string& path) {
  const std::filesystem::path p = pathFromUtf8(path);
  return p.is_absolute() ? p : project.parent_path() / p;
}

VirtualPortSettings virtualPort(const json& v, const Checker& check) {
  check.onlyKeys(v, "port.virtual", virtualPortKeys);
  VirtualPortSettings s;
  if (v.contains("dots")) {
    const auto dots = check.integer(v["dots"], "port.virtual.dots", 0, 100000);
    if (dots != 240 && dots != 384)
      check.fail("port.virtual.dots", "must be 240 or 384", v["dots"]);
    s.dots = static_cast<int>(dots);
  }
  if (v.contains("modem")) {
    const json& m = v["modem"];
    if (m == "ready") {
      s.modemWords = {0x10};
    } else if (m == "never") {
      s.modemWords = {0x30};
    } else if (m.is_array() && !m.empty()) {
      s.modemWords.clear();
      for (const json& w : m) {
        s.modemWords.push_back(
            static_cast<std::uint32_t>(check.integer(w, "port.virtual.modem", 0, 0xFFFFFFFFll)));
      }
    } else {
      check.fail("port.virtual.modem", "must be \"ready\", \"never\" or a list of status words", m);
    }
  }
  if (v.contains("failWrites")) {
    if (!v["failWrites"].is_boolean())
      check.fail("port.virtual.failWrites", "must be true or false", v["failWrites"]);
    s.failWrites = v["failWrites"].get<bool>();
  }
  return s;
}

std::uint32_t baudRate(const json& v, const Checker& check) {
  const auto rates = platform::serialBaudRates();
  const auto baud = check.integer(v, "port.baud", 0, 0xFFFFFFFFll);
  if (std::find(rates.begin(), rates.end(), baud) != rates.end())
    return static_cast<std::uint32_t>(baud);
  std::string supported;
  for (const std::uint32_t rate : rates)
    supported += (supported.empty() ? "" : ", ") + std::to_string(rate);
  check.fail("port.baud", "must be one of " + supported, v);
}

ProjectData dataObject(const std::string& name, json& v, const Checker& check) {
  const std::string where = "data." + name;
  ProjectData d{{}, host::utf8ToUtf16(name)};
  json* value = &v;
  std::string type;
  if (v.is_object()) {
    check.onlyKeys(v, where, dataObjectKeys);
    if (!v.contains("type") || !v.contains("value"))
      check.fail(where, "needs \"type\" and \"value\"", v);
    type = check.text(v["type"], where + ".type");
    value = &v["value"];
  } else if (v.is_string()) {
    type = "text";
  } else if (v.is_number_integer()) {
    type = "integer";
  } else if (v.is_number()) {
    type = "real";
  } else {
    check.fail(where, "must be a text, a number or {\"type\", \"value\"}", v);
  }
  if (type == "text") {
    d.object.type = host::DataType::Text;
    d.object.text = check.takeText(*value, where);
  } else if (type == "integer") {
    d.object.type = host::DataType::Integer;
    d.object.integer =
        static_cast<std::int32_t>(check.integer(*value, where, INT32_MIN, INT32_MAX));
  } else if (type == "real") {
    if (!value->is_number()) check.fail(where, "must be a number", *value);
    d.object.type = host::DataType::Real;
    d.object.real = value->get<double>();
  } else {
    check.fail(where, "unknown type \"" + type + "\"", v["type"]);
  }
  return d;
}

// A text the parser refused, with where and why.
[[noreturn]] void badText(const std::filesystem::path& file, const std::string& text) {
  try {
    findTextFault(text);
  } catch (const JsonTextError& e) {
    if (!e.what.empty()) projectError(utf8Text(file) + ": bad JSON at " + e.at + ": " + e.what);
    if (e.path.empty()) projectError(utf8Text(file) + ": bad JSON at " + e.at);
    projectError(utf8Text(file) + ": " + e.path + ": number out of range (" + e.at + ")");
  }
  projectError(utf8Text(file) + ": changed while it was read");
}

Project checkedProject(const std::filesystem::path& file, json& root, SourceText source);

}  // namespace

// Straight from the file: a long text object costs its own size while read, and is moved from
// the document into the project.
Project loadProject(const std::filesystem::path& file) {
  std::ifstream in = openProject(file);
  json root;
  try {
    root = readJsonDocument(in);
  } catch (const json::exception&) {  // bad syntax, or a number beyond a double
    badText(file, readProjectText(file));
  } catch (const JsonShapeError&) {
    badText(file, readProjectText(file));
  }
  if (in.bad()) projectError("cannot read project " + utf8Text(file) + ": " + readFailure(file));
  return checkedProject(file, root, [&file](const json& document, const json& value) {
    std::ifstream again(file, std::ios::binary);
    return whereInStream(again, document, value);
  });
}

Project readProject(const std::filesystem::path& file, const std::string& text) {
  json root;
  try {
    root = readJsonDocument(text);
  } catch (const json::exception&) {  // bad syntax, or a number beyond a double
    badText(file, text);
  } catch (const JsonShapeError&) {
    badText(file, text);
  }
  return checkedProject(file, root, [&text](const json& document, const json& value) {
    return whereInText(text, document, value);
  });
}

namespace {

// The "port" object: exactly one kind, and the serial keys only with a serial device.
PortSettings portSettings(const std::filesystem::path& file, const json& port,
                          const Checker& check) {
  check.onlyKeys(port, "port", portKeys);
  const int kinds =
      static_cast<int>(port.contains("virtual")) + static_cast<int>(port.contains("tty")) +
      static_cast<int>(port.contains("com")) + static_cast<int>(port.contains("none"));
  if (kinds != 1) {
    check.fail("port", "needs exactly one of \"virtual\", \"tty\", \"com\" and \"none\"", port);
  }
  for (const char* serialKey : {"baud", "writeTimeoutMs"}) {
    if (port.contains(serialKey) && (port.contains("virtual") || port.contains("none"))) {
      check.fail("port", "\"" + std::string(serialKey) + "\" belongs to a serial port",
                 port[serialKey]);
    }
  }
  if (port.contains("none")) {
    if (port["none"] != true) check.fail("port.none", "must be true", port["none"]);
    return NoPort{};
  }
  if (port.contains("virtual")) return virtualPort(port["virtual"], check);
  if (port.contains("com") && serialPortKey() != "com") {
    check.fail("port.com",
               "this system names its serial ports by \"tty\", a device path, e.g. "
               "\"/dev/ttyS0\"",
               port["com"]);
  }
  if (port.contains("tty") && serialPortKey() != "tty") {
    check.fail("port.tty", "this system names its serial ports by \"com\", e.g. \"COM1\"",
               port["tty"]);
  }
  SerialPortSettings serial{port.contains("tty")
                                ? utf8Text(besideProject(file, check.text(port["tty"], "port.tty")))
                                : check.text(port["com"], "port.com")};
  if (port.contains("baud")) serial.baud = baudRate(port["baud"], check);
  if (port.contains("writeTimeoutMs")) {
    serial.writeTimeoutMs = static_cast<std::uint32_t>(
        check.integer(port["writeTimeoutMs"], "port.writeTimeoutMs", 0, 0xFFFFFFFFll));
  }
  return serial;
}

// The "screen" object: exactly one kind, and a depth only for an image.
ScreenSettings screenSettings(const std::filesystem::path& file, const json& screen,
                              const Checker& check) {
  check.onlyKeys(screen, "screen", screenKeys);
  const int kinds = static_cast<int>(screen.contains("image")) +
                    static_cast<int>(screen.contains("x11")) +
                    static_cast<int>(screen.contains("gdi"));
  if (kinds != 1) {
    check.fail("screen", "needs exactly one of \"image\", \"x11\" and \"gdi\"", screen);
  }
  if (screen.contains("image")) {
    ImageScreen image{besideProject(file, check.text(screen["image"], "screen.image"))};
    if (screen.contains("bitsPerPixel")) {
      const json& bits = screen["bitsPerPixel"];
      image.bitsPerPixel = static_cast<int>(check.integer(bits, "screen.bitsPerPixel", 1, 32));
      if (!platform::supportedDepth(image.bitsPerPixel)) {
        check.fail("screen.bitsPerPixel", "must be 1, 2, 4, 8, 16, 24 or 32", bits);
      }
    }
    return image;
  }
  if (screen.contains("bitsPerPixel"))
    check.fail("screen", "\"bitsPerPixel\" belongs to an image", screen["bitsPerPixel"]);
  if (screen.contains("x11")) return X11Screen{check.text(screen["x11"], "screen.x11")};
  if (screen["gdi"] != true) check.fail("screen.gdi", "must be true", screen["gdi"]);
  return GdiScreen{};
}

Project checkedProject(const std::filesystem::path& file, json& root, SourceText source) {
  const Checker check(utf8Text(file), root, std::move(source));
  check.onlyKeys(root, "project", projectKeys);
  Project p;
  p.file = file;
  if (root.contains("driver")) p.driver = check.text(root["driver"], "driver");
  if (root.contains("params")) p.params = fromHex(root["params"], check);
  if (root.contains("linkState")) {
    p.linkState = static_cast<std::int32_t>(
        check.integer(root["linkState"], "linkState", INT32_MIN, INT32_MAX));
  }
  if (root.contains("port")) p.port = portSettings(file, root["port"], check);
  if (root.contains("screen")) p.screen = screenSettings(file, root["screen"], check);
  if (root.contains("data")) {
    json& data = root["data"];
    if (!data.is_object()) check.fail("data", "must be an object", data);
    for (auto& [name, value] : data.items()) p.data.push_back(dataObject(name, value, check));
  }
  if (p.driver != "pq207" && p.driver != "pq207e")
    p.driver = utf8Text(besideProject(file, p.driver));
  return p;
}

}  // namespace

std::filesystem::path driverPath(const Project& project) {
  const std::filesystem::path folder = pathFromUtf8(platform::platformLibraryFolder());
  if (project.driver == "pq207") return folder / PQ207_NARROW_LIBRARY;
  if (project.driver == "pq207e") return folder / PQ207_WIDE_LIBRARY;
  // Whole, in the system's own separators: Windows searches its folders for a relative one.
  return std::filesystem::absolute(pathFromUtf8(project.driver)).make_preferred();
}

std::string toHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    hex.push_back(digits[b >> 4]);
    hex.push_back(digits[b & 15]);
  }
  return hex;
}

}  // namespace cli
