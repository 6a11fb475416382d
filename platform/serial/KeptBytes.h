#pragma once

#include <QByteArrayView>

#include <array>

namespace serial {

// A few bytes of a stream kept by value: a frame's start, or the last bytes dropped.
class KeptBytes {
public:
    static constexpr qsizetype kMost = 8;

    QByteArrayView view() const { return {m_bytes.data(), m_size}; }
    bool isEmpty() const { return m_size == 0; }
    bool holds(QByteArrayView bytes) const
    {
        if (bytes.size() != m_size)
            return false;
        for (qsizetype i = 0; i < m_size; ++i) // a few bytes: no call to a library compare
            if (bytes[i] != m_bytes[static_cast<size_t>(i)])
                return false;
        return true;
    }
    char back() const { return m_bytes[static_cast<size_t>(m_size - 1)]; }
    void clear() { m_size = 0; }
    // Keeps `bytes` (at most kMost).
    void assign(QByteArrayView bytes);
    // Keeps `byte` behind the bytes kept, and of them the last `most` (at most kMost).
    void appendKeepingLast(char byte, qsizetype most);

private:
    std::array<char, kMost> m_bytes{};
    qsizetype m_size = 0;
};

} // namespace serial
