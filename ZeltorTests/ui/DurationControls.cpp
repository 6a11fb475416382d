/*
 * Builds and drives the duration controls. The constructor creates the named widgets under the
 * parent, places them in the grid rows firstRow to firstRow + 2, and connects each input to a
 * handler whose failures are ignored. Typing goes through boxChanged, which either writes a
 * corrected value back into a box or accepts the duration, moves the slider and emits edited.
 * Slider moves and ticks of Indefinite also emit edited. show writes the controls with their
 * signals blocked, so it reports nothing back. m_locked and the Indefinite check together decide
 * in updateEnabled which controls take input.
 */
#include "ui/DurationControls.h"

#include "ui/DigitBox.h"
#include "NamedControls.h"
#include "TranslateControls.h"


#include "com/Failure.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include <cmath>

namespace ZeltorTests {

using Zeltor::label;
using Zeltor::named;

namespace {

constexpr int kMinutesPerStep = 15;
constexpr int32_t kMostHours = 48;

} // namespace

DurationControls::DurationControls(QWidget& parent, QGridLayout& grid, int firstRow, Zeltor::Rounding rounding)
    : QObject(&parent)
    , m_rounding(rounding)
    , m_hours(named<DigitBox>("txtTestDuration(0)", &parent))
    , m_minutes(named<DigitBox>("txtTestDuration(1)", &parent))
    , m_hoursLabel(named<QLabel>("lblTestDurationHours", QStringLiteral("20105::hrs"), &parent))
    , m_minutesLabel(named<QLabel>("lblTestDurationMinutes", QStringLiteral("20106::minutes"), &parent))
    , m_slider(named<QSlider>("sldTestDuration", Qt::Horizontal, &parent))
    , m_indefinite(named<QCheckBox>("chkIndefinite", QStringLiteral("20169::Indefinite"), &parent))
{
    // With 15 minutes a step, 48 hours give a range of 0 to 2880 / 15 = 192.
    m_slider->setRange(0, kMostMinutes / kMinutesPerStep);
    grid.addWidget(m_hours, firstRow, 1);
    grid.addWidget(m_hoursLabel, firstRow, 2);
    grid.addWidget(m_minutes, firstRow, 3);
    grid.addWidget(m_minutesLabel, firstRow, 4);
    // The slider and the check box span columns 1 to 4 below the boxes.
    grid.addWidget(m_slider, firstRow + 1, 1, 1, 4);
    grid.addWidget(m_indefinite, firstRow + 2, 1, 1, 4);
    // The boxes react to every change of their text, also to the corrections their own reaction
    // writes; what the controls show from code is written with their signals blocked.
    connect(m_hours, &QLineEdit::textChanged, this, [this] { com::ignoreFailure([&] { boxChanged(); }); });
    connect(m_minutes, &QLineEdit::textChanged, this, [this] { com::ignoreFailure([&] { boxChanged(); }); });
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { com::ignoreFailure([&] { sliderMoved(value); }); });
    connect(m_indefinite, &QCheckBox::clicked, this, [this] { com::ignoreFailure([&] { indefiniteClicked(); }); });
}

void DurationControls::show(int32_t minutes)
{
    showDurationText(minutes);
    // This always rounds down, whatever m_rounding says: 100 minutes gives step 6 (90 minutes).
    setSliderValue(minutes / kMinutesPerStep);
    m_indefinite->setChecked(minutes == 0);
    updateEnabled();
}

void DurationControls::setLocked(bool locked)
{
    m_locked = locked;
    m_hours->setReadOnly(locked);
    m_minutes->setReadOnly(locked);
    updateEnabled();
}

void DurationControls::boxChanged()
{
    const int32_t hours = m_hours->wholeNumber();
    const int32_t minutes = m_minutes->wholeNumber();
    // An hour count out of range is replaced by the nearer limit, e.g. 50 becomes "48". setText
    // fires textChanged, so boxChanged runs again on the corrected text and accepts it. selectAll
    // lets the next keystroke replace the value.
    if (hours < 0 || hours > kMostHours) {
        m_hours->setText(hours < 0 ? QStringLiteral("0") : QString::number(kMostHours));
        m_hours->selectAll();
        return;
    }
    // Minutes of 60 or more become 59, and any minutes with 48 hours become 0 (48 h 30 becomes 48
    // h 0), so the total never passes kMostMinutes, 2880.
    if (minutes >= 60 || (hours == kMostHours && minutes >= 1)) {
        m_minutes->setText(hours < kMostHours ? QStringLiteral("59") : QStringLiteral("0"));
        m_minutes->selectAll();
        return;
    }
    // For example, 1 h 40 gives 100 minutes.
    const int32_t duration = hours * 60 + minutes;
    // The slider is set with its signals blocked, so sliderMoved does not report the duration a
    // second time.
    setSliderFor(duration);
    emit edited(duration);
}

void DurationControls::sliderMoved(int value)
{
    // For example, step 6 gives 90 minutes, shown as 1 and 30. The boxes' signals are blocked, so
    // boxChanged does not run for them.
    const int32_t duration = value * kMinutesPerStep;
    showDurationText(duration);
    emit edited(duration);
}

void DurationControls::indefiniteClicked()
{
    // This runs before the early return, so unticking enables the boxes again.
    updateEnabled();
    if (!m_indefinite->isChecked())
        return; // the boxes keep 0 and 0 until a duration is typed or slid
    showDurationText(0);
    setSliderFor(0);
    emit edited(0);
}

void DurationControls::showDurationText(int32_t minutes)
{
    const QSignalBlocker hours(m_hours);
    const QSignalBlocker minutesBox(m_minutes);
    // For example, 100 minutes shows "1" and "40", and the tip reads "1 hrs 40 minutes" in the
    // translated units.
    m_hours->setText(QString::number(minutes / 60));
    m_minutes->setText(QString::number(minutes % 60));
    m_slider->setToolTip(QStringLiteral("%1 %2 %3 %4")
                             .arg(minutes / 60)
                             .arg(Zeltor::translated(QStringLiteral("20105::hrs")))
                             .arg(minutes % 60)
                             .arg(Zeltor::translated(QStringLiteral("20106::minutes"))));
}

void DurationControls::setSliderFor(int32_t minutes)
{
    // For 100 minutes, rounding down gives 100 / 15 = 6; otherwise nearbyint(6.67) gives 7, which
    // is 105 minutes.
    setSliderValue(m_rounding == Zeltor::Rounding::Down
                       ? minutes / kMinutesPerStep
                       : static_cast<int>(std::nearbyint(static_cast<double>(minutes) / kMinutesPerStep)));
}

void DurationControls::setSliderValue(int value)
{
    // Blocked, so a value set from code emits no edited.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(value);
}

void DurationControls::updateEnabled()
{
    const bool definite = !m_indefinite->isChecked();
    // The unit labels are disabled together with their boxes.
    for (QWidget* control : std::initializer_list<QWidget*>{m_hours, m_minutes, m_hoursLabel, m_minutesLabel})
        control->setEnabled(definite);
    // Locked boxes are read-only but stay enabled; the slider, which has no read-only state, is
    // disabled instead.
    m_slider->setEnabled(definite && !m_locked);
    m_indefinite->setEnabled(!m_locked);
}

} // namespace ZeltorTests
