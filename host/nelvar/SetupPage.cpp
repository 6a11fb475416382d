#include "SetupPage.h"

#include "Dialogs.h"
#include "PlugIn.h"

#include "com/Failure.h"

std::shared_ptr<Nelvar::IDialog> setupPage(Nelvar::ISetup* setup)
{
    // A page that cannot be made is no page; the window shows none.
    std::shared_ptr<Nelvar::IDialog> page;
    com::untilFirstFailure([&] {
        if (setup && setup->HasDialog())
            page = setup->CreateDialog();
    });
    return page;
}
