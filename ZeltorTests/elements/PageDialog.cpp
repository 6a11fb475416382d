#include "elements/PageDialog.h"

#include "elements/DialogWrapper.h"

#include "com/ClassRegistry.h"
#include "com/Failure.h"

namespace ZeltorTests {

std::shared_ptr<Nelvar::IDialog> openPageDialog(const QString& pageClass, const com::Value& data)
{
    // A page that cannot be made or shown gives no dialog.
    return com::madeOrNone([&]() -> std::shared_ptr<Nelvar::IDialog> {
        auto form = com::ClassRegistry::instance().createAs<IDialogWrapper>(kDialogWrapperProgId);
        if (!form->CreateSetupCtrl(pageClass))
            return nullptr;
        form->Initialize(data);
        return form;
    });
}

} // namespace ZeltorTests
