#include "cli/trace.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "cli/project.h"
#include "cli/utf8_path.h"

namespace cli {

void SendCounters::count(const platform::PlatformEvent& event) {
  if (event.kind != platform::EventKind::Write || !event.ok) return;
  bytes += event.size;
  const bool column =
      event.size >= 2 && event.data[0] == 0x1B && (event.data[1] == 0x27 || event.data[1] == 0x4A);
  ++(column ? columns : lines);
}

void SendCounters::reset() {
  bytes = 0;
  lines = 0;
  columns = 0;
}

TraceWriter::TraceWriter(const std::string& path, std::uint64_t startMs)
    : out_(pathFromUtf8(path), std::ios::binary | std::ios::trunc), startMs_(startMs) {
  if (!out_) throw UsageError("cannot write trace " + path);
}

namespace {

// {"t": 0, "event": "sleep", "ms": 500}: the spacing people read traces in.
std::string format(const nlohmann::ordered_json& object) {
  std::string out = "{";
  for (const auto& [key, value] : object.items()) {
    if (out.size() > 1) out += ", ";
    out += nlohmann::json(key).dump() + ": " +
           value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  return out + "}";
}

}  // namespace

void TraceWriter::line(const nlohmann::ordered_json& object) {
  out_ << format(object) << '\n' << std::flush;
}

void TraceWriter::command(std::uint64_t nowMs, const std::string& textUtf8) {
  nlohmann::ordered_json j{{"t", nowMs - startMs_}, {"event", "command"}, {"text", textUtf8}};
  line(j);
}

void TraceWriter::event(const platform::PlatformEvent& event) {
  nlohmann::ordered_json j{{"t", event.timeMs - startMs_}};
  switch (event.kind) {
    case platform::EventKind::Sleep:
      j["event"] = "sleep";
      j["ms"] = event.sleepMs;
      break;
    case platform::EventKind::ModemQuery:
      j["event"] = "modem";
      j["status"] = event.status;
      if (!event.ok) j["ok"] = false;
      break;
    case platform::EventKind::Write:
      j["event"] = "write";
      j["hex"] = toHex(std::vector<std::uint8_t>(event.data, event.data + event.size));
      j["ok"] = event.ok;
      break;
  }
  line(j);
}

void TraceWriter::result(std::uint64_t nowMs, double channel) {
  line(nlohmann::ordered_json{{"t", nowMs - startMs_}, {"event", "result"}, {"channel", channel}});
}

}  // namespace cli
