#include "elements/StreamWatch.h"

#include "events/EventLoop.h"

#include <algorithm>

namespace ZeltorTests {

namespace {

int64_t now() { return events::EventLoop::current().now(); }

} // namespace

void StreamWatch::start(int64_t silenceMs)
{
    m_silenceMs = silenceMs;
    m_start = now();
    m_lastFrame = m_start;
}

void StreamWatch::frameTaken() { m_lastFrame = now(); }

StreamWatch::EStream StreamWatch::afterEmptyPoll(int64_t lastArrival) const
{
    const int64_t time = now();
    // Bytes that came before the run's polls began (the replies of its start) tell nothing of its
    // stream.
    if (time - std::max(m_start, lastArrival) >= m_silenceMs)
        return EStream::Silent;
    if (time - m_lastFrame >= kNoisyLineMs)
        return EStream::Noisy;
    return EStream::Streaming;
}

} // namespace ZeltorTests
