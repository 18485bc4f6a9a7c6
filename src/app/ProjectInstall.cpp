/*
 * Fills the project container with the settings, view models, services and components that outlive
 * single scenes. The bindings run in the order written, AppSettings first and GameConfig last, so
 * a new binding that needs another at construction belongs below it.
 */
#include "app/ProjectInstall.h"

#include "BaseFrame/Utility/TemplatePoolSystem.h"
#include "engine/inject/Container.h"
#include "kit/AppHelper.h"
#include "kit/FlowNavigationHelper.h"
#include "kit/GameConfig.h"
#include "kit/TemplateSystem.h"
#include "online/FirebaseService.h"
#include "state/BundleSystem.h"
#include "state/DontShowRepeatService.h"
#include "state/ViewModels.h"

namespace Lurewick::ProjectInstall {

void InstallBindings() {
    Container& project = Container::ForProject();
    project.BindNow<AppSettings>();
    ViewModels::Bind();
    project.BindNow<BundleSystem>();
    project.BindNow<DontShowRepeatService>();
    project.BindNewComponent<TemplateSystem>("TemplateSystem");
    project.BindNewComponent<TemplatePoolSystem>("TemplatePoolSystem");
    project.BindNewComponent<FirebaseService>("FirebaseService");
    project.BindNow<GameConfig>();
}

}  // namespace Lurewick::ProjectInstall
