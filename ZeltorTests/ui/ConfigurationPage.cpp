/*
 * Builds the layout shared by the configuration pages. addFrame gives each frame a list entry in
 * the same order, and the list's current row decides which single frame is visible. finishCreation
 * translates the captions and selects the first entry. On resize the page height is turned into
 * twips and raised to at least the layout's smallest height: at or below fixedBelow nothing moves,
 * below fullLayoutFrom only the help text is sized, and from fullLayoutFrom on the list, frames
 * and help text are all placed. The host's test-guide settings control, when it exists, is fed and
 * locked through calls whose failures are ignored.
 */
#include "ui/ConfigurationPage.h"

#include "HostControl.h"
#include "TranslateControls.h"

#include "HostViews.h"

#include "com/Failure.h"
#include "widgets/Twips.h"

#include <QGroupBox>
#include <QListWidget>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace ZeltorTests {

namespace {

// The page's size as designed, and the help text's place below the frames, in twips.
constexpr int kDesignWidth = 8350;
constexpr int kDesignHeight = 3300;
constexpr int kHelpTextTop = 2240;
constexpr int kHelpTextHeight = 925;
constexpr int kListWidth = 2000;
constexpr int kFramesLeft = 2100;
constexpr int kFramesWidth = 6250;

} // namespace

ConfigurationPage::ConfigurationPage(const char* objectName, const ConfigurationPageLayout& layout)
    : m_layout(layout), m_selection(new QListWidget(this))
{
    setObjectName(QString::fromLatin1(objectName));
    m_selection->setObjectName(QStringLiteral("lstSelectConfiguration"));
    createHelpText();
    // helpText may give none, and then the help text is not placed here; every later use checks
    // for it again.
    if (Nelvar::XHelpText* const help = helpText())
        help->setGeometry(widgets::twipsRect(0, kHelpTextTop, kDesignWidth, kHelpTextHeight));
    // Showing another frame is no edit; the frames follow the list whatever the page's state.
    connectEdit(m_selection, &QListWidget::currentRowChanged,
                [this] {
                    showSelectedFrame();
                    return false;
                },
                {.whileLoading = true, .whileUnbound = true});
}

ConfigurationPage::~ConfigurationPage() = default;

QGroupBox& ConfigurationPage::addFrame(const char* caption, const char* name)
{
    auto* frame = new QGroupBox(QString::fromUtf8(caption), this);
    frame->setObjectName(QString::fromLatin1(name));
    // Frames start hidden; only showSelectedFrame makes one of them visible.
    frame->hide();
    m_frames.push_back(frame);
    // The entry keeps the untranslated caption key until finishCreation translates the list, so
    // frames must be added before that call.
    m_selection->addItem(QString::fromUtf8(caption));
    return *frame;
}

void ConfigurationPage::addTestGuideFrame()
{
    QGroupBox& frame = addFrame("170::Test guide settings", "fraTestGuideSettings");
    auto* layout = new QVBoxLayout(&frame);
    // The host may give no control: the frame then holds only the stretch, and
    // handOverTestGuideConfig and lockTestGuideSettings do nothing.
    m_testGuideSettings = Zeltor::hostControl<Nelvar::XTestGuideSettings>(Nelvar::kTestGuideSettingsProgId);
    if (m_testGuideSettings) {
        m_testGuideSettings->setObjectName(QStringLiteral("xtgTestGuideConfig"));
        layout->addWidget(m_testGuideSettings.get());
        // The control writes the test-guide configuration itself; the page only tells the host.
        connectEdit(m_testGuideSettings.get(), &Nelvar::XTestGuideSettings::Change, [] {});
    }
    layout->addStretch();
}

void ConfigurationPage::finishCreation()
{
    Zeltor::translateControls(*this);
    // Each entry's caption key is replaced by its translated text.
    for (int row = 0; row < m_selection->count(); ++row) {
        QListWidgetItem* entry = m_selection->item(row);
        entry->setText(Zeltor::translated(entry->text()));
    }
    // Row 0 becomes the current entry, so the first added frame is the one shown.
    m_selection->setCurrentRow(0);
    // The resize runs resizeEvent, which places the list and frames by the layout's heights.
    resize(widgets::twipsToPixels(kDesignWidth), widgets::twipsToPixels(kDesignHeight));
}

void ConfigurationPage::handOverTestGuideConfig(const std::shared_ptr<Nelvar::ITestGuideConfig>& config)
{
    if (m_testGuideSettings)
        com::ignoreFailure([&] { m_testGuideSettings->SetTestGuideConfig(config); });
}

void ConfigurationPage::lockTestGuideSettings(bool locked)
{
    if (m_testGuideSettings)
        com::ignoreFailure([&] { m_testGuideSettings->setLocked(locked); });
}

void ConfigurationPage::showSelectedFrame()
{
    // currentRow is -1 when no entry is selected, and then every frame is hidden.
    const int selected = m_selection->currentRow();
    for (size_t index = 0; index < m_frames.size(); ++index)
        m_frames[index]->setVisible(static_cast<int>(index) == selected);
    frameSelected(selected);
    // Only the full layout sizes the help text to the newly selected frame's help, which may have
    // more lines.
    if (fullLayout(height()))
        fitHelpTextHeight();
}

int ConfigurationPage::layoutHeight(int pixelHeight) const
{
    // For example, with smallestHeight 2000 twips, a page that measures 1500 twips is laid out as
    // 2000 twips high.
    return std::max(widgets::pixelsToTwips(pixelHeight), m_layout.smallestHeight);
}

bool ConfigurationPage::fullLayout(int pixelHeight) const
{
    return layoutHeight(pixelHeight) >= m_layout.fullLayoutFrom;
}

void ConfigurationPage::frameSelected(int) {}

void ConfigurationPage::framesPlaced(int) {}

void ConfigurationPage::resizeEvent(QResizeEvent* event)
{
    PageBase::resizeEvent(event);
    // A failing step ends the layout for this resize, and the remaining steps are not run.
    com::untilFirstFailure([&] {
        Nelvar::XHelpText* const help = helpText();
        const int pixelHeight = event->size().height();
        const int height = layoutHeight(pixelHeight);
        if (height <= m_layout.fixedBelow)
            return;
        if (!fullLayout(pixelHeight)) {
            // For example, a 3000-twip page with helpTextMargin 600 gives a 2400-twip help text,
            // shown only if 2400 exceeds helpTextShownAbove.
            const int helpHeight = height - m_layout.helpTextMargin;
            // A negative height (page shorter than the margin) leaves the help text as it is.
            if (help && helpHeight >= 0) {
                help->resize(help->width(), widgets::twipsToPixels(helpHeight));
                help->setVisible(helpHeight > m_layout.helpTextShownAbove);
            }
            return;
        }
        int helpTop = height;
        if (help) {
            help->show();
            // The help text is not moved here, so its top stays where the constructor put it (2240
            // twips) and bounds the list and frames.
            helpTop = widgets::pixelsToTwips(help->y());
        }
        // A list wider than designed, for its longest entry, moves the frames right by as much.
        const int listWidth = std::max(kListWidth, widgets::pixelsToTwips(selectionListWidthForTexts()));
        // The list starts 120 twips down and ends 120 twips above the help text.
        m_selection->setGeometry(widgets::twipsRect(0, 120, listWidth, helpTop - 240));
        for (QGroupBox* frame : m_frames)
            frame->setGeometry(
                widgets::twipsRect(kFramesLeft + listWidth - kListWidth, 0, kFramesWidth, helpTop - 120));
        fitHelpTextHeight();
        // Subclasses place their frame contents after the frames have their final size.
        framesPlaced(helpTop);
    });
}

int ConfigurationPage::selectionListWidthForTexts() const
{
    // The widest entry plus the list's border on both sides.
    return m_selection->sizeHintForColumn(0) + 2 * m_selection->frameWidth();
}

void ConfigurationPage::fitHelpTextHeight()
{
    Nelvar::XHelpText* const help = helpText();
    // A help text hidden by the reduced layout keeps its height.
    if (!help || help->isHidden())
        return;
    // As designed, or taller where the selected frame's help has more lines.
    help->resize(help->width(),
                 std::max(widgets::twipsToPixels(kHelpTextHeight), help->heightForWidth(help->width())));
}

} // namespace ZeltorTests
