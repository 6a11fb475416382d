/*
 * Builds the measurement-settings controls that two pages share: two combo lists filled from fixed
 * tables and left without a selection, and a caption, slider and value label placed in one grid
 * row. The slider counts steps of kStepMs. show writes a stored period into the label and the
 * slider while the slider's signals are blocked, so only the user's moves emit moved, with the
 * period in milliseconds.
 */
#include "MeasurementSettingsControls.h"

#include "NamedControls.h"
#include "SettingsValueTexts.h"

#include "com/Failure.h"
#include "format/Format.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

namespace Zeltor {

QComboBox* breathsPerCalculationList(QWidget& parent)
{
    auto* list = named<QComboBox>("cboBreathsPerCalculation", &parent);
    list->setToolTip(QStringLiteral("Number of breaths to be averaged for calculating values"));
    for (const int32_t breaths : kBreathsPerCalculation)
        list->addItem(QString::number(breaths));
    list->setCurrentIndex(-1);
    return list;
}

QComboBox* referenceUnitList(QWidget& parent)
{
    auto* list = named<QComboBox>("cboReferenceUnit", &parent);
    list->setToolTip(QStringLiteral("Gas mixture used in testing"));
    list->addItems(SettingsValues::kReferenceUnitTexts);
    list->setCurrentIndex(-1);
    return list;
}

SuppressionControls::SuppressionControls(QWidget& parent, QGridLayout& grid, int row, Rounding rounding)
    : QObject(&parent), m_rounding(rounding),
      m_slider(named<QSlider>("sldSuppressPressurePeakPeriod", Qt::Horizontal, &parent)),
      m_value(label("", "lblSuppressPressurePeakPeriodValue", &parent))
{
    // Positions 1 to 10 stand for periods of 10 to 100 ms.
    m_slider->setRange(1, 10);
    grid.addWidget(label("20114::Suppress pressure peak period:", "lblSuppressPressurePeakPeriod", &parent), row, 0);
    grid.addWidget(m_slider, row, 1);
    grid.addWidget(m_value, row, 2);
    // The period is handed over when the slider's value changes, not on every mouse move over it.
    connect(m_slider, &QSlider::valueChanged, this, [this](int position) { emit moved(position * kStepMs); });
}

void SuppressionControls::show(int32_t period)
{
    showPeriod(period);
    // Blocks valueChanged while the slider is set, so showing a stored period emits no moved.
    const QSignalBlocker blocker(m_slider);
    // Down truncates, so 25 ms sets position 2. Otherwise the nearest step is taken through
    // format::toInt32, and a failure there leaves the slider where it was. QSlider bounds the
    // value to its range, so 0 ms shows position 1.
    if (m_rounding == Rounding::Down)
        m_slider->setValue(period / kStepMs);
    else
        com::ignoreFailure([&] { m_slider->setValue(format::toInt32(period / double{kStepMs})); });
}

void SuppressionControls::showPeriod(int32_t period)
{
    m_value->setText(QStringLiteral("%1 ms").arg(period));
}

} // namespace Zeltor
