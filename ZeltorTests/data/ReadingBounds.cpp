#include "data/ReadingBounds.h"

#include <array>

namespace ZeltorTests {

namespace {

struct Bounds {
    QStringView key;
    double lowest;
    double highest;
};

// In base units: BPM, l, ml/sec, cmH2O, 1:n, sec, C and %.
constexpr std::array kBounds{
    // High-frequency oscillators reach 15 Hz, 900 breaths a minute.
    Bounds{u"BRRA", 0.0, 1000.0},
    // No lung or test lung holds ten litres; either sign, for a flow sensor fitted the other way.
    Bounds{u"TIVO", -10.0, 10.0},
    // Minute volume: a hundred times the largest breath a minute, far beyond any ventilation.
    Bounds{u"MIVO", -1000.0, 1000.0},
    // 20 l/sec (1200 l/min), several times what a breathing circuit or the flow sensor passes.
    Bounds{u"INPF", -20000.0, 20000.0},
    Bounds{u"EXPF", -20000.0, 20000.0},
    Bounds{u"FLOW", -20000.0, 20000.0},
    // About one bar over or under ambient: beyond what a patient circuit or the pressure sensor
    // stands (ventilators work below 150 cmH2O).
    Bounds{u"INPP", -1000.0, 1000.0},
    Bounds{u"PEPR", -1000.0, 1000.0},
    Bounds{u"MEIP", -1000.0, 1000.0},
    Bounds{u"MEEP", -1000.0, 1000.0},
    Bounds{u"PRES", -1000.0, 1000.0},
    // The n of 1:n; inverse ratios are below 1, and no breath breathes out a thousand times longer
    // than in.
    Bounds{u"IERA", 0.0, 1000.0},
    // Parts of one breath: none lasts ten minutes.
    Bounds{u"INHO", 0.0, 600.0},
    Bounds{u"INPE", 0.0, 600.0},
    Bounds{u"EXPE", 0.0, 600.0},
    // Gas in a breathing circuit, well beyond both ends of any climate or humidifier.
    Bounds{u"TEMP", -50.0, 150.0},
    // A share of 0 to 100 %, with room for a sensor's calibration error either way.
    Bounds{u"OXLE", -10.0, 150.0},
    // Ambient pressure (about 1033 cmH2O at sea level), from the highest mountains to a
    // hyperbaric chamber of four bar.
    Bounds{u"ATPR", 0.0, 5000.0},
};

} // namespace

bool IsPossibleReading(QStringView key, double baseValue)
{
    for (const Bounds& bounds : kBounds)
        if (bounds.key == key)
            return baseValue >= bounds.lowest && baseValue <= bounds.highest;
    return true;
}

} // namespace ZeltorTests
