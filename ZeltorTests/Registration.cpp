#include "elements/CTestVentilator.h"
#include "elements/CTestZeltor.h"
#include "elements/PageDialog.h"
#include "ui/FDialogWrapper.h"
#include "ui/FZeltorTestGuide.h"
#include "ui/XConfigDialog.h"
#include "ui/XConfigVentilatorDialog.h"
#include "ui/XDetailedResultView.h"
#include "ui/XDetailedResultZeltor.h"

#include "CreatableWidget.h"

#include "com/ClassRegistry.h"

// The test elements, created by the plug-in by the class names of its template file; the dialog
// host form and the test guide window, created by the elements by their class names; and the
// pages, created by the dialog host form by their class names.
COM_REGISTER_CLASSES(registry)
{
    using namespace ZeltorTests;
    using Zeltor::creatableWidget;
    registry.add({kTestVentilatorProgId, {}, [] { return CTestVentilator::create(); }});
    registry.add({kTestZeltorProgId, {}, [] { return CTestZeltor::create(); }});
    registry.add({kDialogWrapperProgId, {}, [] { return std::make_shared<FDialogWrapper>(); }});
    registry.add(creatableWidget<FZeltorTestGuide>(kTestGuideWindowProgId));
    registry.add(creatableWidget<XConfigDialog>(kConfigDialogProgId));
    registry.add(creatableWidget<XConfigVentilatorDialog>(kConfigVentilatorDialogProgId));
    registry.add(creatableWidget<XDetailedResultView>(kDetailedResultViewProgId));
    registry.add(creatableWidget<XDetailedResultZeltor>(kDetailedResultZeltorProgId));
}
