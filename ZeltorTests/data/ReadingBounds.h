#pragma once

#include <QStringView>

namespace ZeltorTests {

// The values that a reading of one parameter can have, in the parameter's base unit. The protocol
// carries no checksum, so a frame that line noise made or garbled is known only by a value that no
// reading can have; the bounds are generous, well beyond what any ventilator delivers, so that a
// real reading is never refused. A parameter without bounds takes every value.
//
// The bounds are looked up by the parameter's key once, where its readings are laid out (a
// block's values, a test's readings), and then judge every reading of it.
class ReadingBounds {
public:
    // Those of no parameter: every value.
    ReadingBounds() = default;
    explicit ReadingBounds(QStringView key);

    bool admits(double baseValue) const { return !m_bounded || (baseValue >= m_lowest && baseValue <= m_highest); }

private:
    bool m_bounded = false;
    double m_lowest = 0.0;
    double m_highest = 0.0;
};

} // namespace ZeltorTests
