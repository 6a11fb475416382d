/*
 * Decodes the instrument's four-value breath blocks 'A' to 'D' through a fixed table that gives
 * each value its parameter key and how its raw whole number is scaled. The results feed the
 * measurements that Initialize made. decodeBlock serves both IsPossibleBlock, which only checks
 * each decoded value against its ReadingBounds, and ProcessBlock, which adds each value as a
 * sample to the measurement of its key. Measurements live in a keyed collection reached by 1-based
 * position or by key.
 */
#include "data/CZeltorCalculationSet.h"

#include "data/CMeasurement.h"
#include "data/CParameterDef.h"
#include "data/CParameterList.h"
#include "data/ParameterTable.h"
#include "data/PressureScale.h"
#include "data/ReadingBounds.h"

#include "com/Failure.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ZeltorTests {

namespace {

// How one value of a block becomes a sample: its key and its factor, or the pressure scale of
// the firmware, or (atmospheric pressure) the conversion from the instrument's unit to cmH2O.
enum class Scaling { Factor, Pressure, Atmospheric };

// factor is read only for Scaling::Factor; other entries carry 0.
struct BlockValue {
    const char* key;
    Scaling scaling;
    float factor;
};

// A block letter minus 'A' is its row in kBlocks, so 'C' is row 2.
constexpr int32_t kFirstBlock = 'A';
constexpr int32_t kLastBlock = 'D';
constexpr float kAtmosphericToCmH2O = 10.197162f;

// Rows follow the block letters and columns the value positions 0 to 3: raw 450 in position 1 of
// block 'A' becomes TIVO 0.45.
constexpr std::array<std::array<BlockValue, 4>, 4> kBlocks{{
    {{{"BRRA", Scaling::Factor, 0.1f},
      {"TIVO", Scaling::Factor, 0.001f},
      {"INPF", Scaling::Factor, 0.1f},
      {"INPP", Scaling::Pressure, 0.0f}}},
    {{{"PEPR", Scaling::Pressure, 0.0f},
      {"MEIP", Scaling::Pressure, 0.0f},
      {"MIVO", Scaling::Factor, 0.001f},
      {"IERA", Scaling::Factor, 0.01f}}},
    {{{"INHO", Scaling::Factor, 0.01f},
      {"INPE", Scaling::Factor, 0.01f},
      {"EXPE", Scaling::Factor, 0.01f},
      {"EXPF", Scaling::Factor, 0.1f}}},
    {{{"TEMP", Scaling::Factor, 0.1f},
      {"OXLE", Scaling::Factor, 0.1f},
      {"MEEP", Scaling::Pressure, 0.0f},
      {"ATPR", Scaling::Atmospheric, 0.0f}}},
}};

using BlockBounds = std::array<std::array<ReadingBounds, 4>, 4>;

// The bounds of every value of every block, looked up once.
const BlockBounds& blockBounds()
{
    // Built on the first call only, one ReadingBounds per key in the same layout as kBlocks.
    static const BlockBounds bounds = [] {
        BlockBounds all;
        for (size_t block = 0; block < kBlocks.size(); ++block)
            for (size_t i = 0; i < kBlocks[block].size(); ++i)
                all[block][i] = ReadingBounds(QString::fromLatin1(kBlocks[block][i].key));
        return all;
    }();
    return bounds;
}

// bounds points into the static table, so it stays valid after the sample is returned.
struct Sample {
    const char* key;
    const ReadingBounds* bounds;
    double value;
};

// The samples of one block in its base units, value 0 to value 3; none for a value that the block
// does not hold, for the atmospheric pressure of a firmware below 3, and for identifiers other than
// 'A' to 'D'.
std::array<std::optional<Sample>, 4> decodeBlock(int32_t blockId, const com::Value& values, int32_t firmwareMajor)
{
    std::array<std::optional<Sample>, 4> samples;
    if (blockId < kFirstBlock || blockId > kLastBlock)
        return samples;
    // One scale from the firmware's major number serves every pressure value of the block.
    const float pressureScale = pressureScaleOf(firmwareMajor);
    const auto blockIndex = static_cast<size_t>(blockId - kFirstBlock);
    const auto& block = kBlocks[blockIndex];
    for (size_t i = 0; i < block.size(); ++i) {
        const BlockValue& entry = block[i];
        const ReadingBounds* bounds = &blockBounds()[blockIndex][i];
        // Each value is guarded on its own: a value that cannot be read leaves only its slot
        // empty.
        com::untilFirstFailure([&] {
            const int32_t raw = values.at(static_cast<int32_t>(i)).toInt32();
            switch (entry.scaling) {
            case Scaling::Factor:
                // Raw 123 for BRRA with factor 0.1 gives 12.3.
                samples[i] = Sample{entry.key, bounds, static_cast<double>(raw) * entry.factor};
                break;
            case Scaling::Pressure:
                samples[i] = Sample{entry.key, bounds, static_cast<double>(raw) * pressureScale};
                break;
            case Scaling::Atmospheric:
                // Only an instrument of firmware 3 or later sends the atmospheric pressure.
                if (firmwareMajor >= 3)
                    samples[i] = Sample{entry.key, bounds,
                                        static_cast<double>(static_cast<float>(raw)) * kAtmosphericToCmH2O * pressureScale};
                break;
            }
        });
    }
    return samples;
}

} // namespace

std::shared_ptr<CMeasurement> CZeltorCalculationSet::Item(int32_t index) const
{
    // Positions are 1-based: 0 or anything past Count gives null.
    if (index < 1 || index > m_measurements.Count())
        return nullptr;
    return m_measurements.Item(index);
}

std::shared_ptr<CMeasurement> CZeltorCalculationSet::Item(const QString& key) const
{
    // An unknown key gives null rather than a failure.
    if (!m_measurements.Contains(key))
        return nullptr;
    return m_measurements.Item(key);
}

void CZeltorCalculationSet::Initialize(const CParameterList& parameters)
{
    // Only selected breath parameters get a measurement; each addition is guarded, so a duplicate
    // key skips just that parameter.
    for (const auto& definition : parameters) {
        if (!definition->Selected() || definition->Kind() != epkBreath)
            continue;
        com::untilFirstFailure([&] {
            auto measurement = std::make_shared<CMeasurement>();
            measurement->setParameterDef(definition);
            m_measurements.Add(std::move(measurement), definition->Key());
        });
    }
}

bool CZeltorCalculationSet::IsPossibleBlock(int32_t blockId, const com::Value& values, int32_t firmwareMajor)
{
    const auto samples = decodeBlock(blockId, values, firmwareMajor);
    // Empty slots pass, so a block with no decodable value counts as possible.
    return std::all_of(samples.begin(), samples.end(), [](const std::optional<Sample>& sample) {
        return !sample || sample->bounds->admits(sample->value);
    });
}

void CZeltorCalculationSet::ProcessBlock(int32_t blockId, const com::Value& values, int32_t firmwareMajor)
{
    for (const auto& sample : decodeBlock(blockId, values, firmwareMajor))
        if (sample)
            com::ignoreFailure([&] { addSample(QString::fromLatin1(sample->key), sample->value); });
}

void CZeltorCalculationSet::addSample(const QString& key, double value) const
{
    // Keys without a measurement, such as unselected parameters, drop their sample.
    if (const auto measurement = Item(key))
        measurement->AddSample(com::Value(value).toFloat());
}

void CZeltorCalculationSet::ResetStatistics()
{
    for (const auto& measurement : m_measurements)
        measurement->ResetStatistics();
}

} // namespace ZeltorTests
