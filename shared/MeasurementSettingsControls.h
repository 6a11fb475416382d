#pragma once

#include "SliderRounding.h"

#include <QObject>

#include <array>
#include <cstdint>

class QComboBox;
class QGridLayout;
class QLabel;
class QSlider;
class QWidget;

// The controls of the instrument's measurement settings that the settings page and the ventilator
// test's configuration page both show.
namespace Zeltor {

// The numbers of breaths a calculation can average, in the order the pages list them.
inline constexpr std::array<int32_t, 6> kBreathsPerCalculation{1, 2, 4, 8, 16, 32};

// The list of kBreathsPerCalculation ("cboBreathsPerCalculation", with its tip), without a selection.
QComboBox* breathsPerCalculationList(QWidget& parent);
// The list of the gas reference conditions in the order of their numbers ("cboReferenceUnit", with
// its tip), without a selection.
QComboBox* referenceUnitList(QWidget& parent);

// The suppress-pressure-peak-period controls in one row of a grid: the caption
// ("lblSuppressPressurePeakPeriod"), the slider ("sldSuppressPressurePeakPeriod", positions 1 to 10
// of 10 ms each) and the label of the period ("lblSuppressPressurePeakPeriodValue").
class SuppressionControls final : public QObject {
    Q_OBJECT

public:
    static constexpr int32_t kStepMs = 10;

    // `rounding` is how a shown period sets the slider (with the nearest step, a period whose step
    // does not fit 32 bits leaves the slider as it is).
    SuppressionControls(QWidget& parent, QGridLayout& grid, int row, Rounding rounding);

    // Shows a stored period without handing it back: the label as it is, the slider at its step.
    void show(int32_t period);
    // Writes the period into the label.
    void showPeriod(int32_t period);
    QSlider& slider() const { return *m_slider; }

signals:
    // The period of each new slider position.
    void moved(int32_t period);

private:
    Rounding m_rounding;
    QSlider* m_slider;
    QLabel* m_value;
};

} // namespace Zeltor
