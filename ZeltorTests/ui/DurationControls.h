#pragma once

#include "SliderRounding.h"

#include <QObject>

#include <cstdint>

class QCheckBox;
class QGridLayout;
class QLabel;
class QSlider;
class QWidget;

namespace ZeltorTests {

class DigitBox;

// The duration controls of the test configuration pages, placed in a grid from a given row: the
// hours and minutes boxes with their unit labels, a quarter-hour slider up to 48 hours and
// "Indefinite". Typed values are corrected in the box (hours within 0 to 48, minutes below 60,
// nothing beyond 48 hours); each accepted duration is handed to the page once, as is each slider
// position and a tick of "Indefinite" (a duration of 0).
class DurationControls final : public QObject {
    Q_OBJECT

public:
    static constexpr int32_t kMostMinutes = 48 * 60;

    // `rounding` is how the slider follows a typed duration between quarter hours; a shown
    // duration always sets whole quarter hours.
    DurationControls(QWidget& parent, QGridLayout& grid, int firstRow, Zeltor::Rounding rounding);

    // Shows the duration without handing it back: boxes, slider and its tip; 0 ticks "Indefinite".
    void show(int32_t minutes);
    // Locked: the boxes are read-only, the slider and "Indefinite" take no input.
    void setLocked(bool locked);
    DigitBox& hoursBox() const { return *m_hours; }

signals:
    // Each duration the user sets, from the boxes, the slider or "Indefinite".
    void edited(int32_t minutes);

private:
    void boxChanged();
    void sliderMoved(int value);
    void indefiniteClicked();
    void showDurationText(int32_t minutes);
    void setSliderFor(int32_t minutes);
    void setSliderValue(int value);
    void updateEnabled();

    Zeltor::Rounding m_rounding;
    bool m_locked = false;
    DigitBox* m_hours;
    DigitBox* m_minutes;
    QLabel* m_hoursLabel;
    QLabel* m_minutesLabel;
    QSlider* m_slider;
    QCheckBox* m_indefinite;
};

} // namespace ZeltorTests
