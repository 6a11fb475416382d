#include "data/ReadingBounds.h"

#include <array>

namespace ZeltorTests {

namespace {

struct Bounds {
    QStringView key;
    double lowest;
    double highest;
};

// In base units: BPM, l, ml/sec, cmH2O, cmH2O/sec, 1:n, sec, C and %. Each bound lies well beyond
// what a ventilator delivers, yet below what a flipped high bit makes of a value.
constexpr std::array kBounds{
    // High-frequency oscillators reach 15 Hz, 900 breaths a minute.
    Bounds{u"BRRA", 0.0, 1000.0},
    // Ventilators deliver breaths well under 3 l; either sign, for a flow sensor fitted the other
    // way round.
    Bounds{u"TIVO", -5.0, 5.0},
    // Four times the highest minute volume a ventilator delivers.
    Bounds{u"MIVO", -200.0, 200.0},
    // 1200 l/min, several times the peak flow of any ventilator or the short bursts of a stiff
    // test lung.
    Bounds{u"INPF", -20000.0, 20000.0},
    Bounds{u"EXPF", -20000.0, 20000.0},
    Bounds{u"FLOW", -20000.0, 20000.0},
    // Ventilators limit the airway pressure well below 150 cmH2O; twice that either way.
    Bounds{u"INPP", -300.0, 300.0},
    Bounds{u"PEPR", -300.0, 300.0},
    Bounds{u"MEIP", -300.0, 300.0},
    Bounds{u"MEEP", -300.0, 300.0},
    Bounds{u"PRES", -300.0, 300.0},
    // The n of 1:n; inverse ratios are below 1, and no breath breathes out a hundred times longer
    // than in.
    Bounds{u"IERA", 0.0, 100.0},
    // Parts of one breath: the slowest ventilation gives a breath a minute, none lasts two.
    Bounds{u"INHO", 0.0, 120.0},
    Bounds{u"INPE", 0.0, 120.0},
    Bounds{u"EXPE", 0.0, 120.0},
    // Gas in a breathing circuit, beyond both ends of any climate and any humidifier.
    Bounds{u"TEMP", -40.0, 100.0},
    // A share of 0 to 100 %, with room for an oxygen cell's calibration error either way.
    Bounds{u"OXLE", -5.0, 110.0},
    // Ambient pressure, about 1033 cmH2O at sea level: from a vacuum to twice that.
    Bounds{u"ATPR", 0.0, 2000.0},
    // Single readings. The pressure and leakage tests read the breathing circuit's pressure, which
    // stays within the airway pressures' bounds.
    Bounds{u"ACPR", -300.0, 300.0},
    // A leak that lost the whole range of the circuit's pressure three times a second; either
    // sign, for a pressure that rises while it is read.
    Bounds{u"LERA", -1000.0, 1000.0},
    // The flow test reads the flows of a breathing circuit, in the ventilator's flow bounds.
    Bounds{u"ACFL", -20000.0, 20000.0},
    // Gas supplies of ventilators run at 6 bar (about 6100 cmH2O) at most: up to three times that.
    // No gauge pressure lies below a vacuum, about -1033 cmH2O.
    Bounds{u"HIPR", -1100.0, 20000.0},
};

} // namespace

ReadingBounds::ReadingBounds(QStringView key)
{
    for (const Bounds& bounds : kBounds)
        if (bounds.key == key) {
            m_bounded = true;
            m_lowest = bounds.lowest;
            m_highest = bounds.highest;
            return;
        }
}

} // namespace ZeltorTests
