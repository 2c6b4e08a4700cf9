/*
 * Appends bytes, counted bytes and runs of zeros to the end of a block that the caller owns.
 */
#include "engine/storage/ByteWriter.h"

namespace vispel {

void ByteWriter::writeBytes(Bytes bytes) {
    block.append(bytes.data(), bytes.size());
}

void ByteWriter::writeCountedBytes(Bytes bytes) {
    write<std::int32_t>(static_cast<std::int32_t>(bytes.size()));
    writeBytes(bytes);
}

void ByteWriter::writeZeros(std::size_t count) {
    // Only the added bytes are cleared; those written before stay.
    block.setSize(block.getSize() + count, true);
}

} // namespace vispel
