#include <widgets/WindowPlacement.h>

#include <gtest/gtest.h>

#include <ostream>

using widgets::placedWindow;
using widgets::WindowPlacementRequest;

namespace {

// A laptop's screen less nothing, and the frame a window manager puts around a window.
const QRect kLaptop(0, 0, 1366, 768);
const QMargins kFrame(1, 24, 1, 4);

struct PlacementCase {
    const char* what;
    WindowPlacementRequest request;
    QRect client;
};

std::ostream& operator<<(std::ostream& out, const PlacementCase& placement) { return out << placement.what; }

class WindowPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacementTest, TheFramedWindowOpensInsideTheAvailableArea)
{
    const PlacementCase& placement = GetParam();
    const QRect client = placedWindow(placement.request);
    EXPECT_EQ(client, placement.client);
    const QRect framed = client.marginsAdded(placement.request.frame);
    const QSize room = placement.request.available.size().shrunkBy(placement.request.frame);
    if (placement.request.minimum.boundedTo(room) == placement.request.minimum) {
        EXPECT_TRUE(placement.request.available.contains(framed))
            << framed.x() << ',' << framed.y() << ' ' << framed.width() << 'x' << framed.height();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacementTest,
    ::testing::Values(
        // The test's window of 800 x 520 over a main window that fills the laptop's screen.
        PlacementCase{"over its owner", {kLaptop, QRect(0, 0, 1366, 768), {800, 520}, {}, kFrame},
                      QRect(282, 133, 800, 520)},
        PlacementCase{"no owner: the middle of the area", {kLaptop, QRect(), {800, 520}, {}, kFrame},
                      QRect(282, 133, 800, 520)},
        // The main window's 1200 x 760 and its title bar are taller than the screen.
        PlacementCase{"shrunk to the area less its frame", {kLaptop, QRect(), {1200, 760}, {600, 400}, kFrame},
                      QRect(82, 24, 1200, 740)},
        PlacementCase{"an owner near the bottom right corner",
                      {kLaptop, QRect(900, 500, 400, 250), {800, 520}, {}, kFrame}, QRect(565, 244, 800, 520)},
        PlacementCase{"an owner off the top left corner", {kLaptop, QRect(-300, -200, 400, 250), {800, 520}, {}, kFrame},
                      QRect(1, 24, 800, 520)},
        // A panel along the top: the area starts below it.
        PlacementCase{"an area below a panel", {QRect(0, 30, 1366, 738), QRect(), {1200, 760}, {}, kFrame},
                      QRect(82, 54, 1200, 710)},
        PlacementCase{"a second screen to the right", {QRect(1366, 0, 1600, 1000), QRect(), {800, 520}, {}, kFrame},
                      QRect(1765, 249, 800, 520)},
        // A minimum larger than the area: the title bar and the top-left corner stay in view.
        PlacementCase{"a minimum larger than the area", {kLaptop, QRect(), {1500, 900}, {1400, 800}, kFrame},
                      QRect(1, 24, 1400, 800)}));

} // namespace
