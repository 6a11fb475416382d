#pragma once

#include "com/ClassRegistry.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <utility>

namespace Zeltor {

// The registry entry of a widget created by its class name (a page, a window, a host control).
// The new widget is shared by its holders, while the window it is placed in becomes its Qt parent:
// whichever goes first, the widget is deleted once. The last holder deletes it unless its parent
// window already did.
template <typename Widget>
com::ClassEntry creatableWidget(QString progId, QString classId = {})
{
    return {std::move(progId), std::move(classId), [] {
                auto widget = std::make_unique<Widget>();
                const QPointer<QWidget> alive(widget.get());
                return std::shared_ptr<Widget>(widget.release(), [alive](Widget*) { delete alive.data(); });
            }};
}

} // namespace Zeltor
