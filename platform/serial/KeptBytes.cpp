/*
 * Keeps up to kMost bytes in a fixed array: assign keeps the first kMost, and appendKeepingLast
 * shifts out the oldest.
 */
#include "KeptBytes.h"

#include <algorithm>

namespace serial {

void KeptBytes::assign(QByteArrayView bytes)
{
    m_size = std::min(bytes.size(), kMost);
    std::copy_n(bytes.data(), m_size, m_bytes.begin());
}

void KeptBytes::appendKeepingLast(char byte, qsizetype most)
{
    most = std::min(most, kMost);
    // With `most` 3 holding "abc", appending 'd' leaves "bcd".
    if (m_size == most) {
        std::copy(m_bytes.begin() + 1, m_bytes.begin() + m_size, m_bytes.begin());
        --m_size;
    }
    m_bytes[static_cast<size_t>(m_size++)] = byte;
}

} // namespace serial
