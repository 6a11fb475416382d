#pragma once

#include "ui/FullscreenMenuModel.h"
#include "ui/XFullScreenMenuInfo.h"

#include "widgets/TreeListWidget.h"

#include <QGroupBox>
#include <QPushButton>
#include <QWidget>

#include <array>
#include <cstdint>

namespace ZeltorTests {

// The side menu of the full-screen live view on screen: the tree of its model, the information
// panel under it and the trend and snapshot buttons, which follow the model's button states.
// The user's clicks go to the model, whose signals tell what the user picked; the menu itself
// raises only ExitFullScreen.
class XFullscreenViewMenu final : public QWidget {
    Q_OBJECT

public:
    explicit XFullscreenViewMenu(QWidget* parent = nullptr);
    ~XFullscreenViewMenu() override;

    FullscreenMenuModel& model() { return m_model; }
    XFullScreenMenuInfo& MenuInfo() { return xmiInfo; }
    // Index 0 start, 1 stop, 2 delete; 0 create, 1 truncate, 2 delete. Another index is an error.
    QPushButton& TrendButton(int32_t index);
    QPushButton& SnapshotButton(int32_t index);
    void BeginEdit();

signals:
    void ExitFullScreen();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using EButtonRow = FullscreenMenuModel::EButtonRow;

    QPushButton& button(EButtonRow row, int32_t index);
    void layOut();
    // The panel opened under the tree, or closed and emptied.
    void openInfoBox(bool open);

    widgets::TreeListWidget tliList{this};
    XFullScreenMenuInfo xmiInfo{this};
    QWidget pboButtons{this};
    QGroupBox fraTrendButtons{&pboButtons};
    QGroupBox fraSnaphotButtons{&pboButtons};
    std::array<QPushButton*, 3> cmdTrend{};
    std::array<QPushButton*, 3> cmdSnapshot{};
    QPushButton* cmdExit = nullptr;
    FullscreenMenuModel m_model{tliList.model()};
};

} // namespace ZeltorTests
