#include "cli/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "cli/file_reason.h"
#include "cli/json_line.h"
#include "cli/project.h"
#include "cli/shown_text.h"
#include "cli/utf8_path.h"
#include "host/utf8_text.h"

namespace cli {
namespace {

constexpr std::size_t bufferBytes = std::size_t{64} * 1024;
constexpr std::string_view fileOpNames[] = {"create", "write", "close"};

}  // namespace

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
    : path_(path), out_(pathFromUtf8(path), std::ios::binary | std::ios::trunc), startMs_(startMs) {
  if (!out_)
    throw UsageError("cannot write trace " + path + ": " + readFailure(pathFromUtf8(path)));
  buffer_.reserve(bufferBytes);
}

TraceWriter::~TraceWriter() { flush(); }

void TraceWriter::lineDone() {
  if (buffer_.size() >= bufferBytes) flush();
}

void TraceWriter::flush() {
  errno = 0;
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  out_.flush();
  if (!out_) {
    // Mostly inside a driver's call: nothing may unwind through it, and nothing is left to save.
    // What was written goes too: a trace cut in a line would pass for the whole run.
    const int reason = errno;
    out_.close();
    std::error_code ignored;
    std::filesystem::remove(pathFromUtf8(path_), ignored);
    std::cerr << "pq207-host: cannot write trace " << escapedForTerminal(path_) << ": "
              << (reason != 0 ? std::strerror(reason) : "the write failed") << "; removed"
              << std::endl;
    std::_Exit(2);
  }
  buffer_.clear();
}

void TraceWriter::textEvent(std::uint64_t nowMs, const char* kind, const std::string& textUtf8) {
  JsonLine(buffer_).number("t", nowMs - startMs_).text("event", kind).text("text", textUtf8).end();
  lineDone();
}

void TraceWriter::command(std::uint64_t nowMs, const std::string& textUtf8) {
  textEvent(nowMs, "command", textUtf8);
}

void TraceWriter::warning(std::uint64_t nowMs, const std::string& textUtf8) {
  textEvent(nowMs, "warning", textUtf8);
}

void TraceWriter::event(const platform::PlatformEvent& event) {
  JsonLine line(buffer_);
  line.number("t", event.timeMs - startMs_);
  switch (event.kind) {
    case platform::EventKind::Sleep:
      line.text("event", "sleep").number("ms", event.sleepMs);
      break;
    case platform::EventKind::ModemQuery:
      line.text("event", "modem").number("status", event.status);
      if (!event.ok) line.boolean("ok", false);
      break;
    case platform::EventKind::Write:
      line.text("event", "write").hex("hex", event.data, event.size).boolean("ok", event.ok);
      break;
    case platform::EventKind::File:
      line.text("event", "file")
          .text("op", fileOpNames[static_cast<std::size_t>(event.fileOp)])
          .text("path", host::utf16ToUtf8(event.path));
      if (event.fileOp == platform::FileOp::Write) line.number("bytes", event.size);
      line.boolean("ok", event.ok);
      break;
  }
  if (!event.error.empty()) line.text("error", event.error);
  line.end();
  lineDone();
}

void TraceWriter::result(std::uint64_t nowMs, double channel, const CommandRemark& remark) {
  JsonLine line(buffer_);
  line.number("t", nowMs - startMs_).text("event", "result").real("channel", channel);
  if (!remark.why.empty()) line.text("why", remark.why);
  if (!remark.warning.empty()) line.text("warning", remark.warning);
  line.end();
  flush();
}

}  // namespace cli
