#include "platform/clock.h"
#include "platform/port_registry.h"

namespace platform {

VirtualPort::VirtualPort(PortHandle handle, VirtualPortConfig config)
    : handle_(handle), config_(std::move(config)) {}

VirtualPort::~VirtualPort() { unregisterVirtualPort(handle_); }

std::unique_ptr<VirtualPort> attachVirtualPort(VirtualPortConfig config) {
  std::unique_ptr<VirtualPort> port(new VirtualPort(0, std::move(config)));
  port->handle_ = registerVirtualPort(port.get());
  return port;
}

bool VirtualPort::query(std::uint32_t& word) {
  ++queryCount_;
  const bool ok = !config_.modemWords.empty();
  if (ok) {
    word = config_.modemWords[nextWord_];
    if (nextWord_ + 1 < config_.modemWords.size()) ++nextWord_;
  }
  if (config_.keepRecord) queries_.push_back({clockNowMs(), ok ? word : 0, ok});
  return ok;
}

bool VirtualPort::write(const std::uint8_t* data, std::size_t size) {
  const bool ok = writeCount_++ < config_.failWritesFrom;
  if (config_.keepRecord) {
    PortWrite record{clockNowMs(), {}, size, ok};
    if (config_.recordBytes && size > 0) record.bytes.assign(data, data + size);
    writes_.push_back(std::move(record));
  }
  if (ok) {
    bytesWritten_ += size;
    if (config_.sink && size > 0) config_.sink(data, size);
  }
  return ok;
}

std::vector<std::uint8_t> VirtualPort::writtenBytes() const {
  std::vector<std::uint8_t> all;
  for (const PortWrite& w : writes_) {
    if (w.ok) all.insert(all.end(), w.bytes.begin(), w.bytes.end());
  }
  return all;
}

void VirtualPort::clearRecord() {
  writes_.clear();
  queries_.clear();
  bytesWritten_ = 0;
  writeCount_ = 0;
  queryCount_ = 0;
}

void VirtualPort::setModemWords(std::vector<std::uint32_t> words) {
  config_.modemWords = std::move(words);
  nextWord_ = 0;
}

}  // namespace platform
