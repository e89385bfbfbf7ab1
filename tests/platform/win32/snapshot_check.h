#pragma once
// What the snapshot file of the block window must hold.

#include <cstdint>
#include <span>
#include <vector>

namespace windowsscreen {

// A bottom-up BMP of the window at the desktop's `bits` per pixel (32 or 16), with each pixel
// black where its block is dark and white elsewhere, in that depth's own encoding: 0x00000000
// or 0x00FFFFFF words at 32 bits, 5-5-5 words 0x0000 or 0x7FFF at 16.
void expectBlockSnapshot(const std::vector<std::uint8_t>& file, int bits,
                         std::span<const bool, 8> darkBlocks);

}  // namespace windowsscreen
