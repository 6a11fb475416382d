#include "MessageBoxTitle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace events {

namespace {

// The title bar's icon and its minimise, maximise and close buttons, with their gaps and the
// label's own padding, in lines of the title's font. A plain window manager's bar at the default
// font needs about seven such lines beside the title's text; ten leave room for larger buttons.
constexpr int kTitleBarDecorationLines = 10;

// Qt does not know the window manager's title font: it is taken as the application's font in
// bold, as title bars mostly draw it.
int titleBarWidth(const QString& title)
{
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + kTitleBarDecorationLines * metrics.height();
}

} // namespace

void widenForTitle(QMessageBox& box)
{
    // The box fixes its own size from its layout's minimum, so the width goes in as a spacer of
    // the layout's own, across all its columns below the last row.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = titleBarWidth(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace events
