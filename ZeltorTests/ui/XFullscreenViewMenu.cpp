/*
 * Builds the side menu's widgets and connects them to its FullscreenMenuModel. The constructor
 * makes two group boxes of three buttons each plus Exit. Each button takes its first enabled state
 * from the model, and its clicks go to the model with their row and index. Title edits in the
 * information panel also go to the model, whose signals then set button states, open, fill or
 * enable the panel and update the last sample. layOut stacks the parts from the bottom up: the
 * button box, the panel above it, and the tree in the space left. It runs on every resize and each
 * time the panel opens or closes.
 */
#include "ui/XFullscreenViewMenu.h"

#include "NamedControls.h"

#include "TranslateControls.h"

#include "com/Error.h"
#include "com/Failure.h"
#include "widgets/Twips.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ZeltorTests {

using Zeltor::named;

namespace {

// Height in twips of the open information panel; a closed panel is 0 pixels high.
constexpr int kInfoBoxHeight = 3360;
// Margin in twips around the menu's edges and between the tree, the panel and the button box.
constexpr int kGap = 60;

} // namespace

XFullscreenViewMenu::XFullscreenViewMenu(QWidget* parent)
    : QWidget(parent)
{
    tliList.setObjectName(QStringLiteral("tliList"));
    xmiInfo.setObjectName(QStringLiteral("xmiInfo"));
    pboButtons.setObjectName(QStringLiteral("pboButtons"));
    fraTrendButtons.setObjectName(QStringLiteral("fraTrendButtons"));
    fraSnaphotButtons.setObjectName(QStringLiteral("fraSnaphotButtons"));
    fraTrendButtons.setTitle(QString::fromUtf8(FullscreenMenuModel::kTrendsCaption));
    fraSnaphotButtons.setTitle(QString::fromUtf8(FullscreenMenuModel::kSnapshotsCaption));

    // Captions by index, matching the public index rule: the button made from index 1 is
    // cmdTrend1, captioned Stop.
    const std::array<const char*, 3> trendCaptions{"Start", "Stop", "Delete"};
    const std::array<const char*, 3> snapshotCaptions{"Create", "Truncate", "Delete"};
    auto* trendRow = new QHBoxLayout(&fraTrendButtons);
    auto* snapshotRow = new QHBoxLayout(&fraSnaphotButtons);
    for (int32_t index = 0; index < 3; ++index) {
        const auto slot = static_cast<size_t>(index);
        cmdTrend[slot] = named<QPushButton>(QStringLiteral("cmdTrend%1").arg(index).toLatin1().constData(),
                                            QString::fromUtf8(trendCaptions[slot]), &fraTrendButtons);
        cmdSnapshot[slot] =
            named<QPushButton>(QStringLiteral("cmdSnapshot%1").arg(index).toLatin1().constData(),
                               QString::fromUtf8(snapshotCaptions[slot]), &fraSnaphotButtons);
        trendRow->addWidget(cmdTrend[slot]);
        snapshotRow->addWidget(cmdSnapshot[slot]);
        // Row and index are captured by value, so each lambda reports its own button to the model.
        // The enabled state is read once here; later changes arrive through buttonEnabledChanged.
        for (const EButtonRow row : {EButtonRow::Trend, EButtonRow::Snapshot}) {
            button(row, index).setEnabled(m_model.buttonEnabled(row, index));
            connect(&button(row, index), &QPushButton::clicked, this,
                    [this, row, index] { m_model.buttonClicked(row, index); });
        }
    }
    cmdExit = named<QPushButton>("cmdExit", QStringLiteral("Exit"), &pboButtons);
    connect(cmdExit, &QPushButton::clicked, this, [this] { emit ExitFullScreen(); });
    auto* buttons = new QVBoxLayout(&pboButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(&fraTrendButtons);
    buttons->addWidget(&fraSnaphotButtons);
    buttons->addWidget(cmdExit);

    connect(&xmiInfo, &XFullScreenMenuInfo::TitleChanged, this,
            [this](int32_t bookmark, const QString& title) { m_model.infoTitleChanged(bookmark, title); });

    connect(&m_model, &FullscreenMenuModel::buttonEnabledChanged, this,
            [this](EButtonRow row, int32_t index, bool enabled) { button(row, index).setEnabled(enabled); });
    connect(&m_model, &FullscreenMenuModel::infoBoxEnabled, &xmiInfo, &XFullScreenMenuInfo::SetEnabled);
    connect(&m_model, &FullscreenMenuModel::infoBoxOpened, this, &XFullscreenViewMenu::openInfoBox);
    connect(&m_model, &FullscreenMenuModel::infoBoxFilled, &xmiInfo, &XFullScreenMenuInfo::Show);
    connect(&m_model, &FullscreenMenuModel::trendSampled, &xmiInfo, &XFullScreenMenuInfo::UpdateLastSample);

    Zeltor::translateControls(*this);
    // The menu starts with the panel disabled, and openInfoBox(false) shrinks it to zero height,
    // empties it and lays out the rest.
    xmiInfo.SetEnabled(false);
    openInfoBox(false);
}

XFullscreenViewMenu::~XFullscreenViewMenu() = default;

QPushButton& XFullscreenViewMenu::TrendButton(int32_t index)
{
    return button(EButtonRow::Trend, index);
}

QPushButton& XFullscreenViewMenu::SnapshotButton(int32_t index)
{
    return button(EButtonRow::Snapshot, index);
}

QPushButton& XFullscreenViewMenu::button(EButtonRow row, int32_t index)
{
    // Only 0, 1 and 2 name a button; TrendButton(3) or SnapshotButton(-1) throws instead of
    // indexing past the array.
    if (index < 0 || index > 2)
        throw com::Error::subscript();
    const auto& buttons = row == EButtonRow::Trend ? cmdTrend : cmdSnapshot;
    return *buttons[static_cast<size_t>(index)];
}

void XFullscreenViewMenu::BeginEdit()
{
    com::ignoreFailure([&] { xmiInfo.BeginEdit(); });
}

void XFullscreenViewMenu::openInfoBox(bool open)
{
    // Only the height changes, and the width stays until layOut sets it, so closing hands the
    // freed space to the tree.
    xmiInfo.resize(xmiInfo.width(), open ? widgets::twipsToPixels(kInfoBoxHeight) : 0);
    if (!open)
        xmiInfo.Clear();
    layOut();
}

void XFullscreenViewMenu::keyPressEvent(QKeyEvent* event)
{
    // Escape does what the Exit button does; every other key goes on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        emit ExitFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

void XFullscreenViewMenu::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so layOut reads the new size.
    QWidget::resizeEvent(event);
    layOut();
}

void XFullscreenViewMenu::layOut()
{
    const int gap = widgets::twipsToPixels(kGap);
    // Clamped so a menu narrower than two gaps gets zero width, not a negative one.
    const int width = std::max(0, this->width() - 2 * gap);
    const int boxHeight = pboButtons.sizeHint().height();
    // Bottom-up example with a 4 px gap, height 600 and a button box hint of 200: the box top is
    // 396, a closed panel gives infoTop 392, and the tree spans 4 to 392 (height 388).
    const int boxTop = height() - boxHeight - gap;
    pboButtons.setGeometry(gap, boxTop, width, boxHeight);
    const int infoTop = boxTop - xmiInfo.height() - gap;
    xmiInfo.setGeometry(gap, infoTop, width, xmiInfo.height());
    // Clamped at 0 for the case where the panel and button box take the whole height.
    tliList.setGeometry(gap, gap, width, std::max(0, infoTop - gap));
}

} // namespace ZeltorTests
