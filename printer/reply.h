#pragma once
// Where the printer's answers to requests go (the size of a stored symbol, the graphics memory):
// the port's far side. Empty when there is nobody to answer.

#include <cstdint>
#include <functional>
#include <span>

namespace printer {

using Reply = std::function<void(std::span<const std::uint8_t>)>;

}  // namespace printer
