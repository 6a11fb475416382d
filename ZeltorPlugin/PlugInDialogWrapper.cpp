#include "PlugInDialogWrapper.h"

#include "com/Failure.h"
#include "com/Value.h"

namespace ZeltorPlugin {

// Hosts the page named by pageProgId in a wrapper form initialised with data; the result is null
// when the page control cannot be created or any step fails.
std::shared_ptr<Nelvar::IDialog> createPageDialog(const QString& pageProgId, const com::Value& data)
{
    std::shared_ptr<FDialogWrapper> form;
    com::untilFirstFailure([&] {
        auto newForm = std::make_shared<FDialogWrapper>();
        if (newForm->CreateSetupCtrl(pageProgId)) {
            newForm->Initialize(data);
            form = std::move(newForm);
        }
    });
    return form;
}

} // namespace ZeltorPlugin
