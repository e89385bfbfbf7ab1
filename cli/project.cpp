#include "cli/project.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/json_document.h"
#include "cli/system.h"
#include "cli/utf8_path.h"
#include "host/driver_library.h"
#include "host/utf8_text.h"
#include "platform/files.h"
#include "platform/shared_library.h"

namespace cli {
namespace {

using nlohmann::json;

std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError("cannot read project " + utf8Text(file));
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw UsageError("cannot read project " + utf8Text(file));
  return text.str();
}

// "line L, column C" of a byte offset, for parse errors.
std::string position(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Parses straight from the file, so a long project is held once, as its values, never also as
// the file's text; only a fault reads the file again, to say where it is.
json parseFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError("cannot read project " + utf8Text(file));
  try {
    return readJsonDocument(in);
  } catch (const json::parse_error& e) {
    // The offset nlohmann reports is one past the byte it stopped at.
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    throw UsageError(utf8Text(file) + ": bad JSON at " + position(readFile(file), at));
  }
}

class Checker {
 public:
  explicit Checker(std::string file) : file_(std::move(file)) {}

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw UsageError(file_ + ": " + where + ": " + what);
  }
  void onlyKeys(const json& object, const std::string& where,
                std::initializer_list<std::string_view> keys) const {
    if (!object.is_object()) fail(where, "must be an object");
    for (const auto& [key, value] : object.items()) {
      bool known = false;
      for (auto k : keys) known = known || key == k;
      if (!known) fail(where, "unknown key \"" + key + "\"");
    }
  }
  std::int64_t integer(const json& v, const std::string& where, std::int64_t lo,
                       std::int64_t hi) const {
    if (!v.is_number_integer()) fail(where, "must be an integer");
    const auto n = v.get<std::int64_t>();
    if (n < lo || n > hi) fail(where, "out of range");
    return n;
  }
  std::string text(const json& v, const std::string& where) const {
    if (!v.is_string()) fail(where, "must be a text");
    return v.get<std::string>();
  }
  // The text moved out of the document: a long data object is not copied.
  std::string takeText(json& v, const std::string& where) const {
    if (!v.is_string()) fail(where, "must be a text");
    return std::move(v.get_ref<std::string&>());
  }

 private:
  std::string file_;
};

std::vector<std::uint8_t> fromHex(const std::string& hex, const Checker& check) {
  if (hex.size() % 2 != 0) check.fail("params", "hex text of odd length");
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    unsigned value = 0;
    for (std::size_t k = 0; k < 2; ++k) {
      const char c = hex[i + k];
      const int d =
          std::isxdigit(static_cast<unsigned char>(c))
              ? (std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                                             : (std::tolower(c) - 'a' + 10))
              : -1;
      if (d < 0) check.fail("params", "not a hex digit at " + std::to_string(i + k));
      value = value * 16 + static_cast<unsigned>(d);
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  return bytes;
}

std::filesystem::path besideProject(const std::filesystem::path& project, const std::string& path) {
  const std::filesystem::path p = pathFromUtf8(path);
  return p.is_absolute() ? p : project.parent_path() / p;
}

VirtualPortSettings virtualPort(const json& v, const Checker& check) {
  check.onlyKeys(v, "port.virtual", {"dots", "modem", "failWrites"});
  VirtualPortSettings s;
  if (v.contains("dots")) {
    const auto dots = check.integer(v["dots"], "port.virtual.dots", 0, 100000);
    if (dots != 240 && dots != 384) check.fail("port.virtual.dots", "must be 240 or 384");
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
      check.fail("port.virtual.modem", "must be \"ready\", \"never\" or a list of status words");
    }
  }
  if (v.contains("failWrites")) {
    if (!v["failWrites"].is_boolean())
      check.fail("port.virtual.failWrites", "must be true or false");
    s.failWrites = v["failWrites"].get<bool>();
  }
  return s;
}

ProjectData dataObject(const std::string& name, json& v, const Checker& check) {
  const std::string where = "data." + name;
  ProjectData d{{}, host::utf8ToUtf16(name)};
  json* value = &v;
  std::string type;
  if (v.is_object()) {
    check.onlyKeys(v, where, {"type", "value"});
    if (!v.contains("type") || !v.contains("value"))
      check.fail(where, "needs \"type\" and \"value\"");
    type = check.text(v["type"], where + ".type");
    value = &v["value"];
  } else if (v.is_string()) {
    type = "text";
  } else if (v.is_number_integer()) {
    type = "integer";
  } else if (v.is_number()) {
    type = "real";
  } else {
    check.fail(where, "must be a text, a number or {\"type\", \"value\"}");
  }
  if (type == "text") {
    d.object.type = host::DataType::Text;
    d.object.text = check.takeText(*value, where);
  } else if (type == "integer") {
    d.object.type = host::DataType::Integer;
    d.object.integer =
        static_cast<std::int32_t>(check.integer(*value, where, INT32_MIN, INT32_MAX));
  } else if (type == "real") {
    if (!value->is_number()) check.fail(where, "must be a number");
    d.object.type = host::DataType::Real;
    d.object.real = value->get<double>();
  } else {
    check.fail(where, "unknown type \"" + type + "\"");
  }
  return d;
}

}  // namespace

Project loadProject(const std::filesystem::path& file) {
  json root = parseFile(file);
  const Checker check(utf8Text(file));
  check.onlyKeys(root, "project", {"driver", "params", "linkState", "port", "screen", "data"});
  Project p;
  p.file = file;
  if (root.contains("driver")) p.driver = check.text(root["driver"], "driver");
  if (root.contains("params")) p.params = fromHex(check.text(root["params"], "params"), check);
  if (root.contains("linkState")) {
    p.linkState = static_cast<std::int32_t>(
        check.integer(root["linkState"], "linkState", INT32_MIN, INT32_MAX));
  }
  if (root.contains("port")) {
    const json& port = root["port"];
    check.onlyKeys(port, "port", {"virtual", "tty", "com", "baud", "writeTimeoutMs", "none"});
    const int kinds =
        static_cast<int>(port.contains("virtual")) + static_cast<int>(port.contains("tty")) +
        static_cast<int>(port.contains("com")) + static_cast<int>(port.contains("none"));
    if (kinds != 1) {
      check.fail("port", "needs exactly one of \"virtual\", \"tty\", \"com\" and \"none\"");
    }
    if (port.contains("none")) {
      if (port["none"] != true) check.fail("port.none", "must be true");
      if (port.contains("baud") || port.contains("writeTimeoutMs"))
        check.fail("port", "\"baud\" and \"writeTimeoutMs\" belong to a serial port");
      p.port = NoPort{};
    } else if (port.contains("virtual")) {
      if (port.contains("baud")) check.fail("port", "\"baud\" belongs to a serial port");
      if (port.contains("writeTimeoutMs"))
        check.fail("port", "\"writeTimeoutMs\" belongs to a serial port");
      p.port = virtualPort(port["virtual"], check);
    } else {
      if (port.contains("tty") && serialPortKey() != "tty") {
        check.fail("port.tty", "this system names its serial ports by \"com\", e.g. \"COM1\"");
      }
      SerialPortSettings serial{
          port.contains("tty") ? utf8Text(besideProject(file, check.text(port["tty"], "port.tty")))
                               : check.text(port["com"], "port.com")};
      if (port.contains("baud")) {
        serial.baud =
            static_cast<std::uint32_t>(check.integer(port["baud"], "port.baud", 1, 4000000));
      }
      if (port.contains("writeTimeoutMs")) {
        serial.writeTimeoutMs = static_cast<std::uint32_t>(
            check.integer(port["writeTimeoutMs"], "port.writeTimeoutMs", 0, 0xFFFFFFFFll));
      }
      p.port = serial;
    }
  }
  if (root.contains("screen")) {
    const json& screen = root["screen"];
    check.onlyKeys(screen, "screen", {"image", "bitsPerPixel", "x11", "gdi"});
    const int kinds = static_cast<int>(screen.contains("image")) +
                      static_cast<int>(screen.contains("x11")) +
                      static_cast<int>(screen.contains("gdi"));
    if (kinds != 1) {
      check.fail("screen", "needs exactly one of \"image\", \"x11\" and \"gdi\"");
    }
    if (screen.contains("image")) {
      ImageScreen image{besideProject(file, check.text(screen["image"], "screen.image"))};
      if (screen.contains("bitsPerPixel")) {
        image.bitsPerPixel =
            static_cast<int>(check.integer(screen["bitsPerPixel"], "screen.bitsPerPixel", 1, 32));
        const int b = image.bitsPerPixel;
        if (b != 1 && b != 4 && b != 8 && b != 16 && b != 24 && b != 32) {
          check.fail("screen.bitsPerPixel", "must be 1, 4, 8, 16, 24 or 32");
        }
      }
      p.screen = image;
    } else {
      if (screen.contains("bitsPerPixel"))
        check.fail("screen", "\"bitsPerPixel\" belongs to an image");
      if (screen.contains("x11")) {
        p.screen = X11Screen{check.text(screen["x11"], "screen.x11")};
      } else if (screen["gdi"] != true) {
        check.fail("screen.gdi", "must be true");
      } else {
        p.screen = GdiScreen{};
      }
    }
  }
  if (root.contains("data")) {
    json& data = root["data"];
    if (!data.is_object()) check.fail("data", "must be an object");
    for (auto& [name, value] : data.items()) p.data.push_back(dataObject(name, value, check));
  }
  if (p.driver != "pq207" && p.driver != "pq207e")
    p.driver = utf8Text(besideProject(file, p.driver));
  return p;
}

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

void saveProjectParams(const std::filesystem::path& file, const std::vector<std::uint8_t>& params) {
  const std::string text = readFile(file);
  nlohmann::ordered_json root;
  try {
    root = nlohmann::ordered_json::parse(text);
  } catch (const nlohmann::ordered_json::parse_error&) {
    parseFile(file);  // reports where
  }
  root["params"] = toHex(params);
  const std::string content = root.dump(2) + "\n";

  std::string error;
  if (!platform::replaceFileAtomically(utf8Text(file), content, error)) throw UsageError(error);
}

}  // namespace cli
