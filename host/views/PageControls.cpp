/*
 * Registers the three page widgets with the class registry, each under its Nelvar program
 * identifier, so each can be created by that name.
 */
#include "PageControls.h"

#include "HelpText.h"
#include "LimitView.h"
#include "TestGuideSettings.h"

#include "CreatableWidget.h"
#include "HostViews.h"

#include "com/ClassRegistry.h"

namespace host {

void registerPageControls(com::ClassRegistry& classes)
{
    using Zeltor::creatableWidget;
    classes.add(creatableWidget<TestGuideSettings>(QString::fromLatin1(Nelvar::kTestGuideSettingsProgId)));
    classes.add(creatableWidget<HelpText>(QString::fromLatin1(Nelvar::kHelpTextProgId)));
    classes.add(creatableWidget<LimitView>(QString::fromLatin1(Nelvar::kLimitViewProgId)));
}

} // namespace host
